# The draw engine and its picture pipeline on their own (no widgets linked, no window made),
# and the window's photo roll over them.
function(quellmark_core_test name)
  add_executable(${name} ${ARGN} support/ProgramFolder.cpp)
  target_link_libraries(${name} PRIVATE quellmark_pictures Qt6::Test)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE QUELLMARK_APP_DIR="${APP_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

quellmark_core_test(test_drawsession test_drawsession.cpp support/OwnConnection.cpp)
quellmark_core_test(test_photoframes test_photoframes.cpp)
quellmark_test(test_rollpictures test_rollpictures.cpp)
