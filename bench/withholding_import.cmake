# Importing a simplified withholding table of 650 rows from an .xlsx worksheet: under 1 s on
# SQLite.
target_sources(insa_bench PRIVATE withholding_import_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_payroll insa_database insa_platform_db Qt6::Widgets)
