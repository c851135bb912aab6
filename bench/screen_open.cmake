# Every registered screen opened inside the main window on the demo company, then searched once
# where it has a search button: the slowest opening and the slowest first search under 0.3 s each,
# on SQLite and, with INSA_TEST_PG, on PostgreSQL.
target_sources(insa_bench PRIVATE screen_open_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_launcher_lib insa_framework_shell insa_app_screens
  insa_database insa_platform_db Qt6::Widgets Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the screens run by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
target_compile_definitions(insa_bench PRIVATE INSA_SEED_DIR="${PROJECT_SOURCE_DIR}/database/seed")
