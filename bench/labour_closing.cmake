# The two overviews of the labourers' monthly closing over a month of 2,000 labourers (62,000 day
# rows, 20,000 overtime rows) under 1 s on SQLite.
target_sources(insa_bench PRIVATE labour_closing_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_labour_attendance insa_database insa_platform_db Qt6::Widgets
  Qt6::Sql)
