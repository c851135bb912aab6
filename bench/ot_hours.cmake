# One million computations of an overtime day's extended and night hours.
target_sources(insa_bench PRIVATE ot_hours_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_procs_overtime Qt6::Core)
