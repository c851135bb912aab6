# Loading one employee with every page of the employee master on the demo database: under
# 150 ms on SQLite.
add_executable(insa_master_bench master_bench.cpp)
target_link_libraries(insa_master_bench PRIVATE insa_personnel insa_launcher_lib insa_database insa_platform_db
  Qt6::Widgets Qt6::Sql)
insa_link_whole(insa_master_bench insa_procs_personnel)
target_compile_definitions(insa_master_bench PRIVATE INSA_SEED_DIR="${PROJECT_SOURCE_DIR}/database/seed")
