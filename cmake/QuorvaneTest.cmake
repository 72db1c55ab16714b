# SPDX-License-Identifier: GPL-3.0-or-later
# add_quorvane_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [GUI] [PROGRAMS target1 target2])
# One GoogleTest executable per test folder. GUI: links the window test support and runs on Qt's offscreen
# platform, under one QApplication (tests/support/GuiTestMain.cpp). PROGRAMS: the built programs the tests start
# (tests/support/ProcessRunner.h), built before the test runs.
# Every test knows the source folder (QUORVANE_SOURCE_DIR) and the program folder (QUORVANE_BIN_DIR).
function(add_quorvane_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS;PROGRAMS" ${ARGN})
  if(ARG_GUI)
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/GuiTestMain.cpp)
    target_link_libraries(${name} PRIVATE quorvane_test_support_gui Qt6::Test)
    quorvane_use_qt_pch(${name})
  else()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE quorvane_test_support ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    QUORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QUORVANE_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  if(ARG_PROGRAMS)
    add_dependencies(${name} ${ARG_PROGRAMS})
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set(env "QUORVANE_KEYBOARD_LAYOUT=en")
  if(ARG_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen" "QT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu")
  endif()
  # Never the machine's own home, Wine prefix or remembered simulator folder.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-home)
  list(APPEND env "HOME=${CMAKE_BINARY_DIR}/test-home" "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/.config")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" ENVIRONMENT_MODIFICATION "WINEPREFIX=unset:"
                                          TIMEOUT 600)
endfunction()
