quellmark_core_test(test_backgrounds test_backgrounds.cpp)
# Paints the pictures itself to tell where their text lands.
target_link_libraries(test_backgrounds PRIVATE background_paintings)
