# Winners marked absent: both winners windows, their print and workbook, the journal, the
# draw window's count of the grade.
quellmark_test(test_absentwinners test_absentwinners.cpp)
target_link_libraries(test_absentwinners PRIVATE Qt6::PrintSupport)
add_dependencies(test_absentwinners demo export_template quellmark_program)
