# The labourer record screen on the demo database with 2,000 more labourers: the search with a
# name filter under 0.5 s, loading one labourer's seven tabs under 150 ms, on SQLite.
target_sources(insa_bench PRIVATE labour_records_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_labour_records insa_launcher_lib insa_database
  insa_platform_db Qt6::Widgets Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
target_compile_definitions(insa_bench PRIVATE INSA_SEED_DIR="${PROJECT_SOURCE_DIR}/database/seed")
