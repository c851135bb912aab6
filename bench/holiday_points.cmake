# A lump conversion of 3,000 employees' rest days into holiday points through the screen's grid
# save: under 3 s on SQLite and 10 s on PostgreSQL.
target_sources(insa_bench PRIVATE holiday_points_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_facilities insa_database insa_platform_db
  Qt6::Widgets Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
