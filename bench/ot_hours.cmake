# One million computations of an overtime day's extended and night hours.
add_executable(insa_ot_hours_bench ot_hours_bench.cpp)
target_link_libraries(insa_ot_hours_bench PRIVATE insa_procs_overtime Qt6::Core)
