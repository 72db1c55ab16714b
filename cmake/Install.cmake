# Installing like a Linux application: the three programs into bin/, and beside
# them what a desktop and a shell expect (desktop entries, icons, metainfo,
# manual pages, completion, the package's copyright and changelog). Used by
# `make install` and by the Debian package (cmake/Packaging.cmake).
include(GNUInstallDirs)

set(QUORVANE_PACKAGE_NAME quorvane-tools)
# The day the version of project() was released: the metainfo, the changelog
# and the manual pages carry it, so that a rebuild gives the same files.
set(QUORVANE_RELEASE_DATE 2026-12-16)

set(packaging_source ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_output ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${packaging_output}/man ${packaging_output}/icons)

find_program(QUORVANE_SCDOC scdoc REQUIRED)
find_program(QUORVANE_GZIP gzip REQUIRED)
execute_process(COMMAND date -u -d ${QUORVANE_RELEASE_DATE} +%s OUTPUT_VARIABLE release_epoch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u -R -d ${QUORVANE_RELEASE_DATE} OUTPUT_VARIABLE QUORVANE_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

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
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${release_epoch}
            sh -c "\"$0\" < \"$1\" | \"$2\" -9n > \"$3\"" ${QUORVANE_SCDOC} ${page_source} ${QUORVANE_GZIP} ${page}
    DEPENDS ${page_source}
    COMMENT "Manual page ${program}(1)"
    VERBATIM)
  list(APPEND packaging_files ${page})
endforeach()

configure_file(${packaging_source}/changelog.in ${packaging_output}/changelog @ONLY)
add_custom_command(OUTPUT ${packaging_output}/changelog.gz
  COMMAND sh -c "\"$0\" -9n < \"$1\" > \"$2\"" ${QUORVANE_GZIP} ${packaging_output}/changelog
          ${packaging_output}/changelog.gz
  DEPENDS ${packaging_output}/changelog
  VERBATIM)
list(APPEND packaging_files ${packaging_output}/changelog.gz)

install(TARGETS ${installed_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(program IN LISTS installed_programs)
  install(FILES ${packaging_output}/man/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${packaging_source}/completion/quorvane-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME quorvane-cli)
install(FILES ${packaging_source}/completion/_quorvane-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${packaging_source}/copyright ${packaging_output}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${QUORVANE_PACKAGE_NAME})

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
