# The office door log of one day with 20,000 passages among 500,000: under 0.2 s on SQLite.
target_sources(insa_bench PRIVATE door_log_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_facilities insa_database insa_platform_db Qt6::Core Qt6::Sql)
