# The Debian package (`cpack -G DEB` in the build tree; scripts/package does it): the three
# programs, a man page each, the desktop entry and the AppStream metainfo. Its dependencies
# are computed from the binaries by dpkg-shlibdeps (from dpkg-dev; CPack also needs `file`).
install(FILES ${PROJECT_SOURCE_DIR}/share/chartview-render.1
              ${PROJECT_SOURCE_DIR}/share/chartview-data.1
        DESTINATION share/man/man1)
install(FILES ${PROJECT_SOURCE_DIR}/share/io.github.chartview.chartview.metainfo.xml
        DESTINATION share/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chartview)
set(CPACK_PACKAGE_CONTACT "chartview maintainers <maintainers@users.noreply.c-seed-3262421b.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small, fast chart viewer for files of chart records")
set(CPACK_PACKAGE_DESCRIPTION
    "Shows a file of 400-byte chart records as a bar or pie chart in a window, as another
program asks on its command line. chartview-render draws the same chart without a display
(PNG, SVG, PDF) or describes it as JSON; chartview-data converts between CSV and record
files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's X11 and offscreen platforms come with its GUI library; Wayland is a package of its own.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
include(CPack)
