# The part-time settlement of 500 part-timers with 22 work days each through PR_QKI030_01: under
# 1 s on SQLite and, with INSA_TEST_PG, under 2 s on PostgreSQL.
target_sources(insa_bench PRIVATE part_time_pay_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_procs_labour_pay insa_database insa_platform_db Qt6::Core
  Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
