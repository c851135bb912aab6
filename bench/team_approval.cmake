# The team leader's monthly approval (ApplyTeamApproval) of a whole company's month: 3,000
# employees over a 31-day pay period, 93,000 daily attendance rows, approved by HR in one step:
# under 1 s on SQLite and, with INSA_TEST_PG, under 3 s on PostgreSQL.
target_sources(insa_bench PRIVATE team_approval_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_attendance insa_database insa_platform_db Qt6::Core Qt6::Sql)
