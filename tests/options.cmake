quellmark_test(test_options test_options.cpp)
quellmark_test(test_optionsound test_optionsound.cpp)
# It plays on the audio server, so no other sound suite may play meanwhile.
set_tests_properties(test_optionsound PROPERTIES RESOURCE_LOCK audio_server)
