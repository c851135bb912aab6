# The labourers' overtime application by date: the labourer rows of one department and day with
# shift rows and each labourer's weekly sum (300 labourers among 2,000) under 100 ms, and the date
# list of a month over 2,000 labourers' applications under 200 ms, on SQLite.
target_sources(insa_bench PRIVATE labour_ot_day_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_labour_overtime insa_procs_overtime insa_database insa_platform_db
  Qt6::Core)
