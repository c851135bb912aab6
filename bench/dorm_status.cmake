# The dorm status screen's three tabs for 6 villages, 2,000 rooms and 3,000 present stays: under
# 0.5 s on SQLite and 1.5 s on PostgreSQL.
target_sources(insa_bench PRIVATE dorm_status_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_facilities insa_database insa_platform_db Qt6::Widgets Qt6::Sql)
