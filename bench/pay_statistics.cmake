# Each tab of the pay statistics over a 3,000-employee regular pay run with 1,000 labourers under
# 1 s on SQLite.
target_sources(insa_bench PRIVATE pay_statistics_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_payroll insa_database insa_platform_db Qt6::Core Qt6::Sql)
