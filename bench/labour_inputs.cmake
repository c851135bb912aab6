# Importing a worksheet of 3,000 labourers' insurance back pay (.xlsx), each row checked: under 1 s
# on SQLite.
target_sources(insa_bench PRIVATE labour_inputs_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_labour_pay insa_database insa_platform_db Qt6::Widgets
  PkgConfig::XLSXWRITER)
