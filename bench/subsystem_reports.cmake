# The largest built-in reports of the settlement and the facilities over 10,000 employees: the
# half-year simplified pay statement and the working days by department, each made and laid out
# in pages under 2 s on SQLite.
target_sources(insa_bench PRIVATE subsystem_reports_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_settlement insa_facilities insa_database insa_platform_db Qt6::Core
  Qt6::Gui Qt6::Sql)
