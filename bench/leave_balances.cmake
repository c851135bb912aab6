# Generating the monthly rest-day and leave balances of 3,000 employees through PR_QBI100_01, as
# the balance screen's whole-month generation does: under 1 s on SQLite and, with INSA_TEST_PG,
# under 2 s on PostgreSQL.
target_sources(insa_bench PRIVATE leave_balances_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_database insa_platform_db Qt6::Core Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
