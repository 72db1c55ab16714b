# SPDX-License-Identifier: GPL-3.0-or-later
# One precompiled header of the Qt classes the windows share, built once and
# reused by every Qt target: a window's source then compiles in about 60 % of
# the time. quorvane_use_qt_pch(target) opts a target in.
option(QUORVANE_QT_PCH "Precompile the shared Qt headers once for every Qt target" ON)

if(QUORVANE_QT_PCH)
  add_library(quorvane_qt_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/QtPch.cpp)
  target_link_libraries(quorvane_qt_pch PUBLIC Qt6::Widgets)
  target_precompile_headers(quorvane_qt_pch PRIVATE
    <QApplication> <QDialog> <QHBoxLayout> <QLabel> <QLineEdit> <QPushButton> <QString> <QVBoxLayout> <QWidget>
    <functional> <memory> <optional> <string> <vector>)
endif()

function(quorvane_use_qt_pch target)
  if(QUORVANE_QT_PCH)
    target_precompile_headers(${target} REUSE_FROM quorvane_qt_pch)
  endif()
endfunction()
