# SPDX-License-Identifier: GPL-3.0-or-later
# Installing like a Linux application: the three programs into bin/, and beside
# them what a desktop and a shell expect (desktop entries, icons, metainfo,
# manual pages, completion, the package's copyright and changelog). Used by
# `make install` and by the Debian package (debian/rules).
include(GNUInstallDirs)

set(QUORVANE_PACKAGE_NAME quorvane-tools)
# debhelper installs debian/copyright and debian/changelog itself.
option(QUORVANE_INSTALL_DOCS "Install the copyright and changelog into share/doc" ON)
# Debian's zsh looks in vendor-completions; a zsh of any other prefix in site-functions.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(zsh_completion_default ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
else()
  set(zsh_completion_default ${CMAKE_INSTALL_DATADIR}/zsh/site-functions)
endif()
set(QUORVANE_ZSH_COMPLETION_DIR ${zsh_completion_default} CACHE STRING
    "Where the zsh completion goes (default: vendor-completions under /usr, else site-functions)")

set(packaging_source ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_output ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${packaging_output}/man ${packaging_output}/icons)

find_program(QUORVANE_SCDOC scdoc REQUIRED)
find_program(QUORVANE_GZIP gzip REQUIRED)

set(installed_programs quorvane-cli)
if(QUORVANE_BUILD_GUI)
  list(APPEND installed_programs QuorvaneConfig QuorvaneUpgrade2)
endif()

# Manual pages: scdoc to roff, compressed as Debian installs them.
set(packaging_files)
foreach(program IN LISTS installed_programs)
  set(page_source ${packaging_output}/man/${program}.1.scd)
  set(page ${packaging_output}/man/${program}.1.gz)
  configure_file(${packaging_source}/man/${program}.1.scd ${page_source} @ONLY)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${QUORVANE_RELEASE_EPOCH}
            # Through a file, so that a page scdoc refuses fails the build.
            sh -c "\"$0\" < \"$1\" > \"$3.roff\" && \"$2\" -9n < \"$3.roff\" > \"$3\"" ${QUORVANE_SCDOC} ${page_source}
            ${QUORVANE_GZIP} ${page}
    DEPENDS ${page_source}
    COMMENT "Manual page ${program}(1)"
    VERBATIM)
  list(APPEND packaging_files ${page})
endforeach()

if(QUORVANE_INSTALL_DOCS)
  add_custom_command(OUTPUT ${packaging_output}/changelog.gz
    COMMAND sh -c "\"$0\" -9n < \"$1\" > \"$2\"" ${QUORVANE_GZIP} ${PROJECT_SOURCE_DIR}/debian/changelog
            ${packaging_output}/changelog.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog
    VERBATIM)
  list(APPEND packaging_files ${packaging_output}/changelog.gz)
endif()

install(TARGETS ${installed_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(program IN LISTS installed_programs)
  install(FILES ${packaging_output}/man/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${packaging_source}/completion/quorvane-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME quorvane-cli)
install(FILES ${packaging_source}/completion/_quorvane-cli DESTINATION ${QUORVANE_ZSH_COMPLETION_DIR})
if(QUORVANE_INSTALL_DOCS)
  install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright ${packaging_output}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${QUORVANE_PACKAGE_NAME})
endif()

if(QUORVANE_BUILD_GUI)
  # The windows' own SVG art is the icon; the bitmap sizes are drawn from it here.
  set(desktop_icons
      org.quorvane.config ${PROJECT_SOURCE_DIR}/QuorvaneConfig/res/images/app_icon.svg
      org.quorvane.upgrade2 ${PROJECT_SOURCE_DIR}/QuorvaneUpgrade2/res/QuorvaneUpgrade2.svg)
  add_executable(quorvane_render_icon ${packaging_source}/RenderIcon.cpp)
  target_link_libraries(quorvane_render_icon PRIVATE Qt6::Gui Qt6::Svg)
  while(desktop_icons)
    list(POP_FRONT desktop_icons icon_name icon_svg)
    install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${icon_name}.svg)
    foreach(size 48 128 256)
      set(png ${packaging_output}/icons/${size}x${size}/${icon_name}.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_output}/icons/${size}x${size}
        # A build-time tool: Qt's own allocations at exit are no finding of ours.
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                $<TARGET_FILE:quorvane_render_icon> ${icon_svg} ${png} ${size}
        DEPENDS quorvane_render_icon ${icon_svg}
        VERBATIM)
      list(APPEND packaging_files ${png})
      install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
  endwhile()

  configure_file(${packaging_source}/org.quorvane.config.metainfo.xml.in
                 ${packaging_output}/org.quorvane.config.metainfo.xml @ONLY)
  install(FILES ${packaging_source}/org.quorvane.config.desktop ${packaging_source}/org.quorvane.upgrade2.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${packaging_output}/org.quorvane.config.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

add_custom_target(quorvane_install_files ALL DEPENDS ${packaging_files})
