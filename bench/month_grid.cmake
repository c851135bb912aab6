# A 31-day month grid over 3,000 employees' daily attendance (93,000 rows) under 500 ms.
target_sources(insa_bench PRIVATE month_grid_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_procs_attendance insa_database insa_platform_db Qt6::Core Qt6::Sql)
