quellmark_test(test_nosoundserver test_nosoundserver.cpp)
# A server address that leads nowhere, whatever server the wrapper started.
set_tests_properties(test_nosoundserver PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.multimedia*=false;PULSE_SERVER=unix:/nowhere/pulse.sock")
