# The labourers' monthly overview and plan approval on the demo database with 2,000 more
# labourers and half a season of days: the summary of a 300-labourer department under 0.5 s, the
# all-departments exports under 3 s, approving an 8-day range of plans under 0.5 s, the work
# results report of every department made and laid out under 2 s, on SQLite.
target_sources(insa_bench PRIVATE labour_monthly_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_procs_labour_attendance insa_procs_attendance insa_labour_monthly insa_launcher_lib
  insa_database insa_platform_db Qt6::Widgets Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
target_compile_definitions(insa_bench PRIVATE INSA_SEED_DIR="${PROJECT_SOURCE_DIR}/database/seed")
