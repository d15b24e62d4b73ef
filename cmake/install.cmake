# What `cmake --install` puts where, and the Debian package built from it.
include(GNUInstallDirs)

install(TARGETS lpj2qdxbuild qdxdump RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET lpj2qdx)
  install(TARGETS lpj2qdx RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES "${PROJECT_SOURCE_DIR}/docs/manual/lpj2qdx User Manual.htm"
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Manual pages, the Debian changelog and the copyright file, as Debian
# installs them: compressed with gzip -9n (no name or time stamp in the
# file, so that the same sources give the same bytes).
set(LPJ2QDX_MAINTAINER "lpj2qdx developers <lpj2qdx@example.org>" CACHE STRING
    "The package's maintainer and the signer of its changelog: Name <address>")
# The changelog's date: SOURCE_DATE_EPOCH when set (string(TIMESTAMP) reads
# it), else the time of configuring.
string(TIMESTAMP LPJ2QDX_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(REGEX REPLACE "^Copyright \\(C\\) " "" LPJ2QDX_COPYRIGHT_HOLDERS "${LPJ2QDX_COPYRIGHT}")
set(docs ${PROJECT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${docs}/changelog @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in ${docs}/copyright @ONLY)
set(compressed)
foreach(file docs/man/lpj2qdxbuild.1 docs/man/lpj2qdx.1 docs/man/qdxdump.1 ${docs}/changelog)
  get_filename_component(name ${file} NAME)
  get_filename_component(source ${file} ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
  set(copy ${docs}/gz/${name})
  add_custom_command(OUTPUT ${copy}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
                     COMMAND gzip -9nf ${copy}
                     DEPENDS ${source} VERBATIM)
  list(APPEND compressed ${copy}.gz)
endforeach()
add_custom_target(lpj2qdx_compressed_docs ALL DEPENDS ${compressed})
install(FILES ${docs}/gz/lpj2qdxbuild.1.gz ${docs}/gz/lpj2qdx.1.gz ${docs}/gz/qdxdump.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${docs}/gz/changelog.gz ${docs}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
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
set(CPACK_PACKAGE_CONTACT "${LPJ2QDX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts Lexora localization projects into QDX dictionaries")
# CPack indents each line of the long description by one space (a line
# that starts with a space of its own would be shown verbatim, one that
# starts with "." is a control line).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "lpj2qdxbuild (for build scripts), lpj2qdx (a desktop program) and qdxdump
(shows and verifies dictionaries) turn localization projects (.lpj) into
the dictionaries (.qdx) that an application's translation runtime loads.")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The desktop program needs a platform plugin, which is a package of its own.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/packages)
# Programs without their symbol tables and debug information; folders as
# Debian's tools make them (0755), whatever the umask.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
