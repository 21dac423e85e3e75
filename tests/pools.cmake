quellmark_test(test_candidatepools test_candidatepools.cpp support/OwnConnection.cpp support/PoolCheck.cpp)
quellmark_test(test_schemaupgrade test_schemaupgrade.cpp support/OwnConnection.cpp support/PoolCheck.cpp
  support/EarlierSchema.cpp)
target_compile_definitions(test_schemaupgrade PRIVATE QUELLMARK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
