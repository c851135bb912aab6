# The labourers' overtime approval by month: approving a month of 2,000 labourers x 31 days under
# 1 s, the matrix of a 300-labourer department under 0.5 s and the all-departments matrix of 2,000
# labourers under 3 s, on SQLite.
target_sources(insa_bench PRIVATE labour_ot_month_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_labour_overtime insa_overtime insa_database insa_platform_db
  Qt6::Widgets)
