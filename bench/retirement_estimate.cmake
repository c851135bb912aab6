# The staff's estimate of retirement pay (PR_QEI010_01 '4') for 3,000 employees with thirteen months
# of pay: under 3 s on SQLite and, with INSA_TEST_PG, under 5 s on PostgreSQL.
target_sources(insa_bench PRIVATE retirement_estimate_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_database insa_platform_db Qt6::Core Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
