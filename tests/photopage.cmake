quellmark_test(test_photopage test_photopage.cpp support/PictureFiles.cpp)
add_dependencies(test_photopage cresizer)
quellmark_test(test_cresizer test_cresizer.cpp support/PictureFiles.cpp)
add_dependencies(test_cresizer cresizer)
