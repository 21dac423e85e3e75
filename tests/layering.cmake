# The core stands on Qt Core and Sql: a suite built on it alone must load neither Qt Gui nor Qt Widgets.
add_test(NAME core_loads_no_gui
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/loads-no-gui $<TARGET_FILE:test_settingswriter>)

# Every include stays on its own floor or below.
add_test(NAME include_floors COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/include-floors ${CMAKE_SOURCE_DIR}/src)
