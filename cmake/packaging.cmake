# The Debian package (`cpack -G DEB` in the build tree; scripts/package does it): the four
# programs, a man page and a bash completion each, the desktop entry, the MIME type of record
# files, the icon, the AppStream metainfo, and in /usr/share/doc/chartview the copyright, the changelog and the examples. Its
# dependencies are computed from the binaries by dpkg-shlibdeps (from dpkg-dev; CPack also
# needs `file`). lintian checks it (scripts/package, and the package test).
set(CHARTVIEW_PROGRAMS chartview chartview-open chartview-render chartview-data)
set(CHARTVIEW_DOC_DIR share/doc/chartview)

# Man pages and the changelog are installed gzipped, as Debian wants them: -9 for the
# smallest file, -n for no name or time stamp inside, so that every build gives the same bytes.
set(gzipped)
function(chartview_gzip source name)
  set(out ${PROJECT_BINARY_DIR}/share/${name})
  add_custom_command(
    OUTPUT ${out}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${out}
    COMMAND gzip -9nf ${out}
    DEPENDS ${source}
    VERBATIM)
  set(gzipped ${gzipped} ${out}.gz PARENT_SCOPE)
endfunction()
foreach(program IN LISTS CHARTVIEW_PROGRAMS)
  chartview_gzip(${PROJECT_SOURCE_DIR}/share/${program}.1 ${program}.1)
  install(FILES ${PROJECT_BINARY_DIR}/share/${program}.1.gz DESTINATION share/man/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/share/completions/${program}
          DESTINATION share/bash-completion/completions)
endforeach()
chartview_gzip(${PROJECT_SOURCE_DIR}/share/debian/changelog changelog)
add_custom_target(chartview_package_files ALL DEPENDS ${gzipped})

install(FILES ${PROJECT_BINARY_DIR}/share/changelog.gz
              ${PROJECT_SOURCE_DIR}/share/debian/copyright
        DESTINATION ${CHARTVIEW_DOC_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
        DESTINATION ${CHARTVIEW_DOC_DIR}/examples
        FILES_MATCHING PATTERN "*.csv" PATTERN "*.dat" PATTERN "*.chartview")
install(FILES ${PROJECT_SOURCE_DIR}/share/chartview.desktop DESTINATION share/applications)
# Debian's shared-mime-info, desktop-file-utils and hicolor-icon-theme triggers update their
# caches when these appear.
install(FILES ${PROJECT_SOURCE_DIR}/share/chartview-records.xml DESTINATION share/mime/packages)
install(FILES ${PROJECT_SOURCE_DIR}/share/icons/chartview.svg
        DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/share/io.github.chartview.chartview.metainfo.xml
        DESTINATION share/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chartview)
set(CPACK_PACKAGE_CONTACT "chartview team <chartview@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small, fast chart viewer for files of chart records")
# Lines of at most 80 columns: the package tools show them as they stand.
set(CPACK_PACKAGE_DESCRIPTION
    "Shows a file of 400-byte chart records as a bar or pie chart in a window,
as another program asks on its command line; chartview-open opens a record
file from the desktop's menu or file manager. chartview-render draws the same
chart without a display (PNG, SVG, PDF) or describes it as JSON; chartview-data
converts between CSV and record files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's X11 and offscreen platforms come with its GUI library; Wayland is a package of its own.
# The Japanese Gothic face every text is drawn in; fontconfig's fallback stands in without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-ipafont-gothic, qt6-translations-l10n")
# The binaries are stripped as Debian strips them (the .comment and .note sections too),
# after the staging install and before the package is made.
set(CPACK_CHARTVIEW_STRIP ${CMAKE_STRIP})
set(CPACK_CHARTVIEW_PROGRAMS ${CHARTVIEW_PROGRAMS})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/strip_binaries.cmake)
include(CPack)
