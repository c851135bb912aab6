# The point use report (QIS153) over 3,000 employees with 20,000 conversions and 100,000 coupon
# lines: under 1 s on SQLite and 2 s on PostgreSQL.
target_sources(insa_bench PRIVATE point_use_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_facilities insa_database insa_platform_db Qt6::Widgets Qt6::Sql)
