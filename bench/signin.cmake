# Sign-in time of an unknown employee number, a known one with a wrong password and a known one
# whose stored hash is malformed: 20 tries each, within 10 % of one another.
add_executable(insa_signin_bench signin_bench.cpp)
target_link_libraries(insa_signin_bench PRIVATE insa_launcher_lib insa_platform_db Qt6::Core)
