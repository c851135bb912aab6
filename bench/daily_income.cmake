# The daily-income filing: the month's listing and its file for 2,000 labourers and 500 part-timers,
# and the month's statement (을) made and laid out.
target_sources(insa_bench PRIVATE daily_income_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_procs_labour_pay insa_labour_pay insa_database insa_platform_db Qt6::Core Qt6::Widgets)
