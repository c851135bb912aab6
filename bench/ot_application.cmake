# The employee list of the overtime application for a department of 300 with shift rows, and each
# employee's weekly extended hours: under 100 ms on SQLite.
add_executable(insa_ot_application_bench ot_application_bench.cpp)
target_link_libraries(insa_ot_application_bench PRIVATE insa_overtime insa_procs_overtime insa_database insa_platform_db Qt6::Core)
