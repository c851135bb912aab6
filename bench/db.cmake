# The database layer against the bare engine interface (Qt SQL on SQLite, libpq on PostgreSQL):
# 100,000 rows of 10 columns, within 1.5 times; on PostgreSQL the bulk path under 1 s and the
# statements under DeferredWrites, written and read back, under 3 s.
target_sources(insa_bench PRIVATE db_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_platform_db Qt6::Core Qt6::Sql)
