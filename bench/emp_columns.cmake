# The standard employee column list over 5,000 employees with the order as of a date and the
# department path: under 100 ms on SQLite.
target_sources(insa_bench PRIVATE emp_columns_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_framework_lib insa_platform_widgets insa_procs_personnel insa_database insa_platform_db Qt6::Core Qt6::Sql)
