quellmark_test(test_candidatepools test_candidatepools.cpp support/OwnConnection.cpp support/PoolCheck.cpp)
