# Congratulatory payments: the list of a year with 2,000 payments under 0.3 s and 500 vouchers
# printed to PDF under 5 s on SQLite.
target_sources(insa_bench PRIVATE welfare_payments_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_facilities insa_database insa_platform_db
  Qt6::Widgets Qt6::PrintSupport Qt6::Sql)
