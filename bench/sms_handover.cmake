# 5,000 SMS handed over through PR_QMI010_01 to the gateway "queue", one call per recipient as the
# SMS screens send, each becoming a waiting row of SC_TRAN with its owner's name: under 10 s on
# SQLite and, with INSA_TEST_PG, under 20 s on PostgreSQL.
target_sources(insa_bench PRIVATE sms_handover_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_procs_messaging insa_database insa_platform_db Qt6::Core
  Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
