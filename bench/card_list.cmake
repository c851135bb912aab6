# The card assignment list of 3,000 cards with a gate log of 500,000 passages: under 0.5 s on SQLite.
target_sources(insa_bench PRIVATE card_list_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_labour_cards insa_database insa_platform_db Qt6::Core Qt6::Sql)
