# The applicant screening and archive screens on the demo database with 2,000 applications of one
# intake: each list under 0.5 s, "전체" over 200 of them under 10 s, the consent of all of them made
# and laid out under 2 s, on SQLite.
target_sources(insa_bench PRIVATE labour_applicants_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_labour_applicants insa_launcher_lib insa_database
  insa_platform_db Qt6::Widgets Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
target_compile_definitions(insa_bench PRIVATE INSA_SEED_DIR="${PROJECT_SOURCE_DIR}/database/seed")
