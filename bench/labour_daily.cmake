# The labourers' daily attendance on the demo database with 2,000 more labourers: the company
# generation and a department generation of a day each under 0.3 s, the daily screen's department
# list of a day under 200 ms, the overtime entry's department list with its labourer counts under
# 200 ms, on SQLite.
target_sources(insa_bench PRIVATE labour_daily_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_labour_attendance insa_labour_overtime insa_launcher_lib insa_database
  insa_platform_db Qt6::Widgets Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
target_compile_definitions(insa_bench PRIVATE INSA_SEED_DIR="${PROJECT_SOURCE_DIR}/database/seed")
