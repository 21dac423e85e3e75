add_test(NAME installed_program_keeps_data_at_home
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/installed-program ${CMAKE_BINARY_DIR})
set_tests_properties(installed_program_keeps_data_at_home PROPERTIES TIMEOUT 180)

# The package is a release matter: built and checked once, in the plain build.
if(NOT QUELLMARK_SANITIZE)
  add_test(NAME package_is_clean
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/package-is-clean ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/packaging)
  set_tests_properties(package_is_clean PROPERTIES TIMEOUT 300)
endif()

quellmark_suite(test_programfolders "quellmark_core;Qt6::Test" test_programfolders.cpp)
