# The two monthly closing lists over 3,000 employees' month of attendance and overtime under 1 s.
target_sources(insa_bench PRIVATE closing_lists_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_attendance insa_database insa_platform_db Qt6::Core Qt6::Sql)
