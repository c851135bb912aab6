# Gondola tickets: applying for 10 and drawing their sheet into a PDF under 0.5 s; the facility
# ticket screen's search of a person with 500 applications under 0.2 s on SQLite.
target_sources(insa_bench PRIVATE facility_tickets_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_facilities insa_database insa_platform_db Qt6::Widgets Qt6::Sql)
# registerProgramProcedures() in benchMain: the stored code the bench runs by name.
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
