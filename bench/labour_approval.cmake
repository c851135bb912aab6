# The approval of a labourers' day on the demo database with 2,000 more labourers: generation of
# the planned rows, night-shift carry-over and the flag update under 0.5 s, on SQLite.
add_executable(insa_labour_approval_bench labour_approval_bench.cpp)
target_link_libraries(insa_labour_approval_bench PRIVATE insa_procs_labour_attendance insa_launcher_lib insa_database
  insa_platform_db Qt6::Widgets Qt6::Sql)
insa_link_whole(insa_labour_approval_bench insa_procs_personnel)
target_link_options(insa_labour_approval_bench PRIVATE
  "LINKER:--whole-archive" "$<TARGET_FILE:insa_procs_attendance>" "LINKER:--no-whole-archive")
target_compile_definitions(insa_labour_approval_bench PRIVATE INSA_SEED_DIR="${PROJECT_SOURCE_DIR}/database/seed")
