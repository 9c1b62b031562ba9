# The Debian packages, one for each install component: quorrel-cli, the
# command line program alone (component cli), and quorrel, the window
# (component window), which depends on quorrel-cli of the same version; what
# they install beyond the programs, and how CPack builds them. scripts/package
# makes both .debs from a Release build.
include(GNUInstallDirs)

set(CPACK_DEBIAN_CLI_PACKAGE_NAME quorrel-cli)
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME quorrel)

configure_file(io.github.quorrel.Quorrel.metainfo.xml.in io.github.quorrel.Quorrel.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/io.github.quorrel.Quorrel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT window)

# Debian keeps a native package's changelog compressed, without a time stamp;
# each package has the copyright file and the changelog in a documentation
# folder named for it.
add_custom_command(OUTPUT changelog.gz
    COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/changelog > changelog.gz
    DEPENDS changelog)
add_custom_target(quorrel_changelog ALL DEPENDS changelog.gz)
foreach(component IN ITEMS cli window)
    string(TOUPPER ${component} name)
    install(FILES copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${name}_PACKAGE_NAME} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_PACKAGE_NAME quorrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Quorrel developers <developers@quorrel.example.org>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE quorrel)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps reads each package's own programs: quorrel-cli's
# dependencies are those of quorrel-cli alone.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_CLI_DESCRIPTION "compare two form bodies or query strings on the command line
quorrel-cli is for scripts and CI jobs that check the requests of web
applications. Given two HTTP form bodies, query strings or URLs, it prints
every parameter: its number, its name, the value on each side, and whether
the two values are byte-equal, as a table, TSV or JSON, and exits like diff.
Values can be compared percent-decoded, and fields that change on every
request left out.
.
This package holds the command line program alone; the package quorrel
adds the window.")
set(CPACK_DEBIAN_WINDOW_DESCRIPTION "compare two form bodies or query strings parameter by parameter
Quorrel is for people who build and test web applications. Paste two HTTP
form bodies or query strings, press the parse button, and a table shows
every parameter: its number, its name, the value on each side, and whether
the two values are byte-equal. Bodies of several megabytes are edited and
compared at once.
.
The command line program quorrel-cli, in a package of its own that this
one depends on, gives the same comparison to scripts and CI jobs.")
include(CPack)
cpack_add_component(cli)
cpack_add_component(window DEPENDS cli)
