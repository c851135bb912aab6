# The regular pay run of 10,000 employees with 50 lines each through PR_QDI140_01, twice (the
# second taking back the first), beside a bare bulk insert of the same rows: the two runs under
# 10 s on SQLite and, with INSA_TEST_PG, under 20 s on PostgreSQL.
target_sources(insa_bench PRIVATE pay_run_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_database insa_platform_db Qt6::Core Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
