# Images, main menu, selector, load managers, fuel planner and the QuorvaneConfig program.

# The SVG images as Qt resources. The compiled resource object is handed on to
# every program that links quorvane_config_resources (also through static
# libraries), so the images register themselves without an init call.
add_library(quorvane_config_resources_obj OBJECT res/QuorvaneConfig.qrc)
set_target_properties(quorvane_config_resources_obj PROPERTIES AUTORCC ON)
target_link_libraries(quorvane_config_resources_obj PRIVATE Qt6::Core)
add_library(quorvane_config_resources INTERFACE)
target_link_libraries(quorvane_config_resources INTERFACE
  $<TARGET_OBJECTS:quorvane_config_resources_obj> Qt6::Core Qt6::Gui Qt6::Svg)
add_dependencies(quorvane_config_resources quorvane_config_resources_obj)

add_library(quorvane_config_ui STATIC
  shell/ConfigImages.cpp shell/ConfigImages.h
  shell/ControlNames.cpp shell/ControlNames.h
  shell/CAircraftSelector.cpp shell/CAircraftSelector.h
  shell/CConfiguratorDlg.cpp shell/CConfiguratorDlg.h
  shell/CConfiguratorApp.cpp shell/CConfiguratorApp.h
  payload/CColorField.cpp payload/CColorField.h
  payload/CLoadManagerBase.cpp payload/CLoadManagerBase.h
  payload/CAircraftLoadManagers.cpp payload/CAircraftLoadManagers.h
  fuel/FuelPlanner.cpp fuel/FuelPlanner.h
)
target_include_directories(quorvane_config_ui PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quorvane_config_ui PUBLIC
  quorvane_config_resources quorvane_options_keys_ui quorvane_gui_common quorvane_shell quorvane_payload
  quorvane_fuel Qt6::Widgets Qt6::Svg)
target_compile_definitions(quorvane_config_ui PRIVATE QUORVANE_VERSION="${PROJECT_VERSION}")

add_executable(QuorvaneConfig main.cpp)
target_link_libraries(QuorvaneConfig PRIVATE quorvane_config_ui)

# make screenshots: every window rendered to PNG on the offscreen platform.
add_executable(quorvane_config_screenshots tools/screenshots.cpp)
target_link_libraries(quorvane_config_screenshots PRIVATE quorvane_config_ui)
add_custom_target(screenshots
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu
          $<TARGET_FILE:quorvane_config_screenshots> ${CMAKE_BINARY_DIR}/screenshots
  DEPENDS quorvane_config_screenshots
  COMMENT "Rendering the configurator's windows into ${CMAKE_BINARY_DIR}/screenshots"
  VERBATIM)
