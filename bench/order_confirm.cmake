# Confirming a batch of 1,000 personnel orders (500 employees, hire and transfer) through the
# order screen's stored procedure: under 5 seconds on SQLite.
add_executable(insa_order_confirm_bench order_confirm_bench.cpp)
target_link_libraries(insa_order_confirm_bench PRIVATE insa_database insa_platform_db Qt6::Core Qt6::Sql)
# registerProgramProcedures() in main: the stored code the bench runs by name.
target_link_libraries(insa_order_confirm_bench PRIVATE insa_program_procedures)
