# The whole-list year-end run ("전체정산") of 3,000 employees with their twelve months, in one
# transaction (under 8 s on SQLite, 15 s on PostgreSQL).
target_sources(insa_bench PRIVATE year_end_calc_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_procs_settlement insa_database insa_platform_db Qt6::Widgets)
target_compile_definitions(insa_bench PRIVATE INSA_SEED_DIR="${PROJECT_SOURCE_DIR}/database/seed")
