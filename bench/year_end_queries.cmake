# The year-end query of 3,000 settlements with previous employers and card sums (under 1 s on
# SQLite) and the withholding ledger of 3,000 earners with their twelve months (under 2 s).
target_sources(insa_bench PRIVATE year_end_queries_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_settlement insa_procs_settlement insa_database insa_platform_db Qt6::Widgets)
