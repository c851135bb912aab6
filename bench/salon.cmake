# The salon charges of a pay month, 3,000 visits of 1,500 employees and 500 labourers, turned into
# pay deductions: both transfers together under 1 s on SQLite and 3 s on PostgreSQL.
target_sources(insa_bench PRIVATE salon_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_procs_facilities insa_database insa_platform_db Qt6::Sql)
