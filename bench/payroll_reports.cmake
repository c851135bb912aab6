# The built-in bank-transfer list and class report of a 10,000-employee run, each made and laid
# out in pages under 2 s on SQLite.
target_sources(insa_bench PRIVATE payroll_reports_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_payroll insa_database insa_platform_db Qt6::Core
  Qt6::Gui Qt6::Sql)
