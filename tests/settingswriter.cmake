# Built on the core library alone, so it also shows what the core loads.
quellmark_suite(test_settingswriter "quellmark_core;Qt6::Test" test_settingswriter.cpp)
