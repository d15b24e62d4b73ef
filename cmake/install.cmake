# What `cmake --install` puts where, and the Debian package built from it.
include(GNUInstallDirs)

install(TARGETS lpj2qdxbuild qdxdump RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET lpj2qdx)
  install(TARGETS lpj2qdx RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES "${PROJECT_SOURCE_DIR}/docs/manual/lpj2qdx User Manual.htm"
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/man/lpj2qdxbuild.1 ${PROJECT_SOURCE_DIR}/docs/man/lpj2qdx.1
              ${PROJECT_SOURCE_DIR}/docs/man/qdxdump.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lpj2qdx.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lpj2qdx.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lpj2qdx-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages RENAME lpj2qdx.xml)
# Bash completion, where bash-completion looks for a command's script (one
# script under the name of each program it completes).
foreach(program lpj2qdxbuild qdxdump)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/completions/lpj2qdx.bash
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME ${program})
endforeach()

# The CMake package: find_package(lpj2qdx CONFIG) in other projects.
include(CMakePackageConfigHelpers)
set(LPJ2QDX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/lpj2qdx)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/lpj2qdxConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/lpj2qdxConfig.cmake
                              INSTALL_DESTINATION ${LPJ2QDX_CMAKE_DIR}
                              PATH_VARS CMAKE_INSTALL_BINDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/lpj2qdxConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/lpj2qdxConfig.cmake ${PROJECT_BINARY_DIR}/lpj2qdxConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/lpj2qdxDictionary.cmake
        DESTINATION ${LPJ2QDX_CMAKE_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lpj2qdx)
set(CPACK_PACKAGE_VENDOR "The lpj2qdx developers")
set(CPACK_PACKAGE_CONTACT "lpj2qdx developers <dev@lpj2qdx.local>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts Lexora localization projects into QDX dictionaries")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "lpj2qdxbuild (for build scripts), lpj2qdx (a desktop program) and qdxdump
 (shows and verifies dictionaries) turn .lpj localization projects into the
 .qdx dictionaries that an application's translation runtime loads.")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The desktop program needs a platform plugin, which is a package of its own.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/packages)
include(CPack)
