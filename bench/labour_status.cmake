# The labourers' daily attendance status on the demo database with 2,000 more labourers: a day's
# three pages (totals, departments, the labourers of a department) under 300 ms, on SQLite.
target_sources(insa_bench PRIVATE labour_status_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_labour_attendance insa_launcher_lib insa_database
  insa_platform_db Qt6::Widgets Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
target_compile_definitions(insa_bench PRIVATE INSA_SEED_DIR="${PROJECT_SOURCE_DIR}/database/seed")
