# Confirming a batch of 1,000 personnel orders (500 employees, hire and transfer) through the
# order screen's stored procedure: under 5 seconds on SQLite.
target_sources(insa_bench PRIVATE order_confirm_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_database insa_platform_db Qt6::Core Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
