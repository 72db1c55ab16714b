# SPDX-License-Identifier: GPL-3.0-or-later
# The release as the Debian package states it: the version and date of the
# newest entry of debian/changelog, and the maintainer of debian/control.
# The metainfo, the manual pages and the installed changelog take them from
# here; the date is also SOURCE_DATE_EPOCH of a package build.
#   QUORVANE_RELEASE_VERSION  2.0.0
#   QUORVANE_RELEASE_DATE     2026-12-16
#   QUORVANE_RELEASE_EPOCH    seconds since 1970 of that entry
#   QUORVANE_MAINTAINER       Name <address>
#   QUORVANE_MAINTAINER_NAME, QUORVANE_MAINTAINER_EMAIL
set(release_changelog ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
set(release_control ${CMAKE_CURRENT_LIST_DIR}/../debian/control)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${release_changelog} ${release_control})

file(STRINGS ${release_changelog} release_heading LIMIT_COUNT 1)
if(NOT release_heading MATCHES "^quorvane-tools \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
  message(FATAL_ERROR "debian/changelog: the first line names no version: ${release_heading}")
endif()
set(QUORVANE_RELEASE_VERSION ${CMAKE_MATCH_1})

file(STRINGS ${release_changelog} release_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT release_trailer MATCHES "^ -- .*>  (.+)$")
  message(FATAL_ERROR "debian/changelog: the first entry has no date: ${release_trailer}")
endif()
execute_process(COMMAND date -u -d "${CMAKE_MATCH_1}" +%s OUTPUT_VARIABLE QUORVANE_RELEASE_EPOCH
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u -d "@${QUORVANE_RELEASE_EPOCH}" +%F OUTPUT_VARIABLE QUORVANE_RELEASE_DATE
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

file(STRINGS ${release_control} release_maintainer REGEX "^Maintainer: " LIMIT_COUNT 1)
if(NOT release_maintainer MATCHES "^Maintainer: *((.+) <(.+)>) *$")
  message(FATAL_ERROR "debian/control: no Maintainer: Name <address> line")
endif()
set(QUORVANE_MAINTAINER ${CMAKE_MATCH_1})
set(QUORVANE_MAINTAINER_NAME ${CMAKE_MATCH_2})
set(QUORVANE_MAINTAINER_EMAIL ${CMAKE_MATCH_3})
