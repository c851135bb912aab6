# The largest built-in reports of personnel, attendance and overtime over 10,000 employees: the
# staff list with photos, every department's weekly plan schedule, every employee's month of
# attendance counted by kind and the headcount comparison at two dates, each made and laid out in
# pages under 2 s on SQLite.
target_sources(insa_bench PRIVATE staff_reports_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_personnel insa_attendance insa_overtime insa_database insa_platform_db
  Qt6::Core Qt6::Gui Qt6::Sql)
