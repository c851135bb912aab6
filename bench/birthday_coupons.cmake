# The birthday-coupon list of a month over 3,000 employees with lunar birthdays (under 0.5 s on
# SQLite) and 100,000 lunar conversions in one statement (under 0.2 s on SQLite).
target_sources(insa_bench PRIVATE birthday_coupons_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_facilities insa_database insa_platform_db
  Qt6::Widgets Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
