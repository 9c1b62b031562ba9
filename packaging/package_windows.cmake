# The Windows installer and zip: the programs with Qt's DLLs and plugins
# beside them, the MinGW runtime DLLs that Qt's DLLs and the programs import,
# and the licences of all of them. scripts/windows makes both from a Release
# cross build:
#   quorrel-VERSION-win64-setup.exe  installs for all users under Program
#       Files, with a Start-menu entry and an uninstaller; /S installs silently
#   quorrel-VERSION-win64.zip        one folder quorrel-VERSION-win64/, run in place

# Qt as DLLs that users can replace, as Qt's licence asks.
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)

foreach(library IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}")
        message(FATAL_ERROR "the compiler does not know where ${library} is")
    endif()
    install(FILES ${path} DESTINATION .)
endforeach()

# QT-SOURCE.txt names the Qt source and its configure options; scripts/windows-qt
# keeps it and Qt's licence texts in the Qt it built.
install(FILES copyright DESTINATION licenses RENAME quorrel.txt)
install(FILES ${QT6_INSTALL_PREFIX}/QT-SOURCE.txt DESTINATION licenses/qt)
install(DIRECTORY ${QT6_INSTALL_PREFIX}/licenses/ DESTINATION licenses/qt)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licenses RENAME mingw-w64-gcc-runtime.txt)
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licenses RENAME mingw-w64-winpthreads.txt)
# expat is linked into both programs; scripts/windows-expat keeps its licence
# beside the library it built.
cmake_path(GET EXPAT_INCLUDE_DIR PARENT_PATH expat_prefix)
install(FILES ${expat_prefix}/licenses/COPYING DESTINATION licenses RENAME expat.txt)

set(CPACK_GENERATOR NSIS ZIP)
# One installer and one zip with everything, though the install rules name
# the components that the Debian packages are made of.
set(CPACK_MONOLITHIC_INSTALL ON)
set(CPACK_PACKAGE_NAME Quorrel)
set(CPACK_PACKAGE_VENDOR "Quorrel developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Compares two form bodies or query strings parameter by parameter")
set(CPACK_PACKAGE_FILE_NAME quorrel-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quorrel)
set(CPACK_PACKAGE_EXECUTABLES quorrel Quorrel)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/windows/licence.txt)
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME Quorrel)
set(CPACK_NSIS_PACKAGE_NAME Quorrel)
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/ui/quorrel.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/ui/quorrel.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME quorrel.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# Debian's makensis makes a 32-bit installer unless told otherwise.
set(CPACK_NSIS_EXECUTABLE ${CMAKE_CURRENT_SOURCE_DIR}/windows/makensis-amd64)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/windows/cpack_file_names.cmake)
include(CPack)
