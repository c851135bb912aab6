# The staff list with all 102 catalogue columns over 5,000 employees: under 1 s on SQLite.
target_sources(insa_bench PRIVATE staff_list_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_personnel insa_procs_personnel insa_database insa_platform_db Qt6::Core Qt6::Sql)
