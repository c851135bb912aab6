# Loading one employee with every page of the employee master on the demo database: under
# 150 ms on SQLite.
target_sources(insa_bench PRIVATE master_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_personnel insa_launcher_lib insa_database insa_platform_db
  Qt6::Widgets Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
target_compile_definitions(insa_bench PRIVATE INSA_SEED_DIR="${PROJECT_SOURCE_DIR}/database/seed")
