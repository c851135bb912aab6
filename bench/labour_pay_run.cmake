# The monthly labourer pay settlement through PR_QGI120_01: 2,000 labourers with 22 days, overtime
# and the monthly inputs, under 3 s on SQLite and, with INSA_TEST_PG, under 6 s on PostgreSQL.
target_sources(insa_bench PRIVATE labour_pay_run_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_procs_labour_pay insa_database insa_platform_widgets
  insa_platform_db Qt6::Widgets Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
