# Sign-in work of an unknown employee number, a known one with a wrong password and a known one
# whose stored hash is malformed: the same hash rounds each, counted in the bench (no clock).
target_sources(insa_bench PRIVATE signin_bench.cpp)
target_link_libraries(insa_bench PRIVATE insa_launcher_lib insa_platform_db Qt6::Core OpenSSL::Crypto
  ${CMAKE_DL_LIBS})
