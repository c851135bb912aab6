# The contractor staff register's search over 3,000 people with both department names: under 0.3 s on SQLite.
target_sources(insa_bench PRIVATE contractor_staff_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_facilities insa_database insa_platform_db Qt6::Core Qt6::Sql)
