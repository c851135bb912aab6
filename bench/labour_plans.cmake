# The labourers' monthly work plans on the demo database with 2,000 more labourers: the worksheet
# import of 2,000 labourers x 31 days under 5 s, a labourer's day list in the planned-attendance
# screen under 50 ms, on SQLite.
target_sources(insa_bench PRIVATE labour_plans_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_labour_plans insa_launcher_lib insa_database
  insa_platform_db Qt6::Widgets Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
target_compile_definitions(insa_bench PRIVATE INSA_SEED_DIR="${PROJECT_SOURCE_DIR}/database/seed")
