# Promoting 3,000 employees by one salary step in one transaction: under 1 s on SQLite.
target_sources(insa_bench PRIVATE promotion_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_payroll insa_database insa_platform_db Qt6::Core)
