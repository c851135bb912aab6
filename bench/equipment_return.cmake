# The "미반납" labourer list of the equipment screen (QGI020) on the demo database with 2,000 more
# labourers holding three items each, under 200 ms on SQLite.
target_sources(insa_bench PRIVATE equipment_return_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_labour_equipment insa_launcher_lib insa_database
  insa_platform_db Qt6::Widgets Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
target_compile_definitions(insa_bench PRIVATE INSA_SEED_DIR="${PROJECT_SOURCE_DIR}/database/seed")
