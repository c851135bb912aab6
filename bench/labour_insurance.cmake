# The labourers' insurance subjects (QGS150) on the demo database with 2,000 more labourers: the
# month's listing under 500 ms on SQLite.
target_sources(insa_bench PRIVATE labour_insurance_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_labour_pay insa_launcher_lib insa_database
  insa_platform_db Qt6::Widgets Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the demo preparation runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
target_compile_definitions(insa_bench PRIVATE INSA_SEED_DIR="${PROJECT_SOURCE_DIR}/database/seed")
