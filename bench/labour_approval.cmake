# The approval of a labourers' day on the demo database with 2,000 more labourers: generation of
# the planned rows, night-shift carry-over and the flag update under 0.5 s, on SQLite.
target_sources(insa_bench PRIVATE labour_approval_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_procs_labour_attendance insa_launcher_lib insa_database
  insa_platform_db Qt6::Widgets Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
target_compile_definitions(insa_bench PRIVATE INSA_SEED_DIR="${PROJECT_SOURCE_DIR}/database/seed")
