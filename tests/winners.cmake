quellmark_core_test(test_reportlibrary test_reportlibrary.cpp)
target_link_libraries(test_reportlibrary PRIVATE demo)
quellmark_test(test_winnerswindows test_winnerswindows.cpp)
target_link_libraries(test_winnerswindows PRIVATE Qt6::PrintSupport)
# The windows load the library from the program folder at the moment of the call.
add_dependencies(test_winnerswindows demo export_template)
add_dependencies(test_reportlibrary export_template)
quellmark_test(test_presetwinners test_presetwinners.cpp)
