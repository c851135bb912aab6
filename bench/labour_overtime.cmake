# The labourers' overtime entry by department on the demo database with 2,000 more labourers:
# the department list with its labourer counts under 200 ms on SQLite.
add_executable(insa_labour_overtime_bench labour_overtime_bench.cpp)
target_link_libraries(insa_labour_overtime_bench PRIVATE insa_labour_overtime insa_launcher_lib insa_database
  insa_platform_db Qt6::Widgets Qt6::Sql)
insa_link_whole(insa_labour_overtime_bench insa_procs_personnel)
target_link_options(insa_labour_overtime_bench PRIVATE
  "LINKER:--whole-archive" "$<TARGET_FILE:insa_procs_attendance>" "LINKER:--no-whole-archive")
target_compile_definitions(insa_labour_overtime_bench PRIVATE INSA_SEED_DIR="${PROJECT_SOURCE_DIR}/database/seed")
