# The Debian package: what it installs beyond the programs, and how CPack
# builds it. scripts/package makes the .deb from a Release build.
include(GNUInstallDirs)

set(QUORREL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quorrel)

configure_file(io.github.quorrel.Quorrel.metainfo.xml.in io.github.quorrel.Quorrel.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/io.github.quorrel.Quorrel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES copyright DESTINATION ${QUORREL_DOC_DIR})

# Debian keeps a native package's changelog compressed, without a time stamp.
add_custom_command(OUTPUT changelog.gz
    COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/changelog > changelog.gz
    DEPENDS changelog)
add_custom_target(quorrel_changelog ALL DEPENDS changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${QUORREL_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Quorrel developers <developers@quorrel.example.org>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "compare two form bodies or query strings parameter by parameter
Quorrel is for people who build and test web applications. Paste two HTTP
form bodies or query strings, press the parse button, and a table shows
every parameter: its number, its name, the value on each side, and whether
the two values are byte-equal. Bodies of several megabytes are edited and
compared at once.
.
The command line program quorrel-cli gives the same comparison to scripts
and CI jobs, with table, TSV and JSON output and diff-like exit statuses.")
include(CPack)
