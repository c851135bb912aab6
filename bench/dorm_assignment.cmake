# The dorm assignment's room list of a village of 300 rooms with 1,500 stays (0.3 s on SQLite, 1 s
# on PostgreSQL) and the all-data export of 2,000 rooms (1 s on SQLite).
target_sources(insa_bench PRIVATE dorm_assignment_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_facilities insa_database insa_platform_db Qt6::Core Qt6::Widgets Qt6::Sql)
