# The pay ledger of a 3,000-employee run (under 1 s) and the item query of the same run with 120
# item columns (under 2 s), on SQLite.
target_sources(insa_bench PRIVATE pay_ledgers_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_payroll insa_database insa_platform_db Qt6::Core Qt6::Sql)
