quellmark_test(test_entries test_entries.cpp)
quellmark_test(test_importkill test_importkill.cpp)
