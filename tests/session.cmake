# The draw engine and its picture pipeline, and the window's photo roll over them.
quellmark_core_test(test_drawsession test_drawsession.cpp)
quellmark_core_test(test_photoframes test_photoframes.cpp)
quellmark_test(test_rollpictures test_rollpictures.cpp)
