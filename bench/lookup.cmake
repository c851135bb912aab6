# The employee look-up (SetEmpPopup, current names) over 10,000 employees opening its window:
# under 200 ms on SQLite.
target_sources(insa_bench PRIVATE lookup_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_framework_lookup insa_framework_lib insa_procs_personnel insa_database
  insa_platform_db Qt6::Widgets Qt6::Sql)
