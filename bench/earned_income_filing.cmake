# The earned-income filing file of a year with 3,000 computed year-end settlements: the list read
# as the screen reads it, records A, B and C written and the settlements marked, under 2 s on each
# engine.
add_executable(insa_earned_income_filing_bench earned_income_filing_bench.cpp)
target_link_libraries(insa_earned_income_filing_bench PRIVATE insa_settlement insa_procs_settlement insa_database insa_platform_db Qt6::Widgets)
