# The whole earned-income filing file of a year with 3,000 computed year-end settlements, each with
# five dependants, three accounts, a contract and four donations: the list and every detail
# dataset read, all records written and the settlements marked, under 5 s on SQLite and 8 s on
# PostgreSQL.
target_sources(insa_bench PRIVATE earned_income_filing_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_settlement insa_procs_settlement insa_database insa_platform_db Qt6::Widgets)
