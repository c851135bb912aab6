# The labourers' pay ledger (QGS160) of a month of 2,000 labourers under 0.5 s and its print by
# department to PDF under 5 s, on SQLite.
target_sources(insa_bench PRIVATE labour_cost_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_labour_pay insa_procs_labour_pay insa_database
  insa_platform_db Qt6::Widgets Qt6::Sql)
