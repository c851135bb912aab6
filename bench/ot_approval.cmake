# Approving a month of applied overtime for 3,000 employees: the team level over a division's
# path, then the HR level for the whole company, as the approval by month does: under 1 s on
# SQLite and, with INSA_TEST_PG, under 4 s on PostgreSQL.
target_sources(insa_bench PRIVATE ot_approval_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_procs_overtime insa_database insa_platform_db Qt6::Core Qt6::Sql)
