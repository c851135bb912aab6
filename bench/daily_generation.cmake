# Generating the missing attendance rows of one day for 3,000 employees through PR_QBI050_01, as
# the daily attendance screen's "근태생성" does for an HR user: under 0.3 s on SQLite and, with
# INSA_TEST_PG, under 0.175 s on PostgreSQL.
target_sources(insa_bench PRIVATE daily_generation_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_database insa_platform_db Qt6::Core Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
