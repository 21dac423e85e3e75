quellmark_test(test_drawscreen test_drawscreen.cpp support/ShowScreen.cpp)
