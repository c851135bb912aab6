# Meal tickets and canteen cards: 1,200 tickets (100 sheets) printed to PDF under 5 s; the card
# list of 5,000 current people under 0.3 s on SQLite.
target_sources(insa_bench PRIVATE canteen_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_facilities insa_database insa_platform_db
  Qt6::Widgets Qt6::PrintSupport Qt6::Sql)
