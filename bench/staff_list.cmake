# The staff list with all 102 catalogue columns over 5,000 employees: under 1 s on SQLite.
add_executable(insa_staff_list_bench staff_list_bench.cpp)
target_link_libraries(insa_staff_list_bench PRIVATE insa_personnel insa_procs_personnel insa_database insa_platform_db Qt6::Core Qt6::Sql)
