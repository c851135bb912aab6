# The monthly status's daily page of a 300-employee department over 31 days under 200 ms, and the
# daily status's rolled-up department table of a day for 3,000 employees and 1,000 labourers
# under 500 ms, on SQLite.
target_sources(insa_bench PRIVATE attendance_status_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_attendance insa_database insa_platform_db
  Qt6::Widgets Qt6::Sql)
