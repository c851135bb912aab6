# SMS send statistics over a month of 200,000 SC_TRAN rows from 3,000 senders in 30 parts: the
# counters and the list of each operation (a part, a user, all staff) under 1 s on SQLite and,
# with INSA_TEST_PG, under 2 s on PostgreSQL.
target_sources(insa_bench PRIVATE sms_statistics_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_procs_messaging insa_database insa_platform_db Qt6::Core
  Qt6::Sql)
