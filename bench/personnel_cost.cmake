# The personnel-cost statements over a month of 3,000 employees, 1,000 labourers and 300
# part-timers: the run's totals by accounting department and by HR and accounting department, and
# the month's cost by HR department, each under 1 s on SQLite.
target_sources(insa_bench PRIVATE personnel_cost_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_payroll insa_database insa_platform_db Qt6::Core Qt6::Sql)
