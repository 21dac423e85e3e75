# Prize quantities per grade: the draw window, the grade page, prints and exports.
quellmark_test(test_quantities test_quantities.cpp)
target_link_libraries(test_quantities PRIVATE demo)
add_dependencies(test_quantities export_template)
