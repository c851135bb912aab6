# The database layer against bare Qt SQL: 100,000 rows of 10 columns, within 1.5 times on SQLite.
add_executable(insa_db_bench db_bench.cpp)
target_link_libraries(insa_db_bench PRIVATE insa_platform_db Qt6::Core Qt6::Sql)
