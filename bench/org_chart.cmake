# Deriving the dated organisation chart: 500 departments across 20 versions under 1 second.
target_sources(insa_bench PRIVATE org_chart_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_database insa_platform_db Qt6::Core Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
