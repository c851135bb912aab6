# The employee list of the overtime application for a department of 300 with shift rows, and each
# employee's weekly extended hours: under 100 ms on SQLite.
target_sources(insa_bench PRIVATE ot_application_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_overtime insa_procs_overtime insa_database insa_platform_db Qt6::Core)
