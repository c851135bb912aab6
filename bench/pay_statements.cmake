# 3,000 regular pay statements of one run built as the monthly mail builds them: under 3 s on
# SQLite and, with INSA_TEST_PG, under 10 s on PostgreSQL.
target_sources(insa_bench PRIVATE pay_statements_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_payroll insa_database insa_platform_db Qt6::Core Qt6::Sql)
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
