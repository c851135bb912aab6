# Promoting 3,000 employees by one salary step in one transaction: under 1 s on SQLite.
add_executable(insa_promotion_bench promotion_bench.cpp)
target_link_libraries(insa_promotion_bench PRIVATE insa_payroll insa_database insa_platform_db Qt6::Core)
