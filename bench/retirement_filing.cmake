# The retirement income filing file of a year with 3,000 settlements: the list read, the records
# written and the settlements marked, under 1 s on each engine.
target_sources(insa_bench PRIVATE retirement_filing_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_settlement insa_procs_settlement insa_database insa_platform_db Qt6::Widgets)
