quellmark_test(test_entries test_entries.cpp)
