# The draw journal window: its list and chain line, its openers, its print through the library.
quellmark_test(test_journalwindow test_journalwindow.cpp)
target_link_libraries(test_journalwindow PRIVATE Qt6::PrintSupport)
# The window prints through the library in the program folder.
add_dependencies(test_journalwindow demo)
