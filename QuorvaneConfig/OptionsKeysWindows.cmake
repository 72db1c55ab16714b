# The configuration and key assignment dialogs (library quorvane_options_keys_ui).

# The session's keyboard layout is read from the X server when libxcb is there.
find_path(QUORVANE_XCB_INCLUDE_DIR xcb/xcb.h)
find_library(QUORVANE_XCB_LIBRARY xcb)

add_library(quorvane_options_keys_ui STATIC
  options/CAircraftConfig.cpp options/CAircraftConfig.h
  options/OptionsKeysScreenshots.cpp options/OptionsKeysScreenshots.h
  keys/CKeyConfig.cpp keys/CKeyConfig.h
  keys/CKeyAssigner.cpp keys/CKeyAssigner.h
  keys/KeyCaptureEdit.cpp keys/KeyCaptureEdit.h
  keys/KeyboardLayout.cpp keys/KeyboardLayout.h)
target_include_directories(quorvane_options_keys_ui PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quorvane_options_keys_ui PUBLIC
  quorvane_options quorvane_keys quorvane_shell quorvane_gui_common Qt6::Widgets Qt6::Svg)
if(QUORVANE_XCB_INCLUDE_DIR AND QUORVANE_XCB_LIBRARY)
  target_include_directories(quorvane_options_keys_ui PRIVATE ${QUORVANE_XCB_INCLUDE_DIR})
  target_link_libraries(quorvane_options_keys_ui PRIVATE ${QUORVANE_XCB_LIBRARY})
  target_compile_definitions(quorvane_options_keys_ui PRIVATE QUORVANE_HAVE_XCB=1)
else()
  message(STATUS "libxcb not found: the keyboard layout is taken from XKB_DEFAULT_LAYOUT or /etc/default/keyboard")
  target_compile_definitions(quorvane_options_keys_ui PRIVATE QUORVANE_HAVE_XCB=0)
endif()
