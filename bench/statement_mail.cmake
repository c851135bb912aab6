# 500 pay statements mailed one message and one connection each to the local test SMTP server
# (tests/platform/mail/servers.py): under 60 s on SQLite.
target_sources(insa_bench PRIVATE statement_mail_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_payroll insa_procs_messaging insa_database
  insa_platform_mail insa_platform_db Qt6::Core Qt6::Sql)
target_link_libraries(insa_bench PRIVATE insa_program_procedures)
target_compile_definitions(insa_bench PRIVATE
  INSA_MAIL_SERVERS="${CMAKE_SOURCE_DIR}/tests/platform/mail/servers.py")
