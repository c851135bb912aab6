# Importing a simplified withholding table of 650 rows from an .xlsx worksheet: under 1 s on
# SQLite.
add_executable(insa_withholding_import_bench withholding_import_bench.cpp)
target_link_libraries(insa_withholding_import_bench PRIVATE insa_payroll insa_database insa_platform_db Qt6::Widgets)
