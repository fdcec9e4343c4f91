# The release package (Windows tree only): a zip of テセラリウム.scr, テセラリウム.dll and
# README.txt, made by `cpack -G ZIP` (tools/package). The programs are stripped as they go in.
# The version and the names come from packaging/version.h (cmake/shared_names.cmake).
set(CPACK_PACKAGE_VERSION_MAJOR ${TESSELLARIUM_VERSION_MAJOR})
set(CPACK_PACKAGE_VERSION_MINOR ${TESSELLARIUM_VERSION_MINOR})
set(CPACK_PACKAGE_VERSION_PATCH ${TESSELLARIUM_VERSION_PATCH})

# The readme in code page 932 with CR LF lines (what Notepad on a Japanese Windows reads, from
# Windows 95 on), made below once the installer's file name, which it gives, is known.
set(TESSELLARIUM_README ${CMAKE_BINARY_DIR}/package-readme/README.txt)

install(TARGETS frontend renderer RUNTIME DESTINATION .)
install(FILES ${TESSELLARIUM_README} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Tessellarium)
set(CPACK_PACKAGE_VENDOR "${TESSELLARIUM_COMPANY_NAME}")
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${TESSELLARIUM_VERSION_DOTTED}-win64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)  # the three files at the top of the zip
set(CPACK_STRIP_FILES ON)                  # with the build tree's x86_64-w64-mingw32-strip
# cpack's own build step does not rebuild the tree: tools/package builds first, and the
# package test makes the zip from inside a build.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(TESSELLARIUM_PACKAGE_FILE ${CPACK_PACKAGE_FILE_NAME}.zip)  # the package test finds it by this name
include(CPack)
include(${CMAKE_CURRENT_LIST_DIR}/installer.cmake)  # the installer beside it

# packaging/README.txt.in with the version, the names and the installer's file name filled in
# (UTF-8, LF), then turned into code page 932 with CR LF lines.
configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt.in ${CMAKE_BINARY_DIR}/package-readme/README.utf-8.txt @ONLY)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${TESSELLARIUM_README}
  COMMAND Python3::Interpreter -c
    "import sys; text = open(sys.argv[1], encoding='utf-8').read(); open(sys.argv[2], 'wb').write(text.replace('\\n', '\\r\\n').encode('cp932'))"
    ${CMAKE_BINARY_DIR}/package-readme/README.utf-8.txt ${TESSELLARIUM_README}
  DEPENDS ${CMAKE_BINARY_DIR}/package-readme/README.utf-8.txt
  COMMENT "Writing the package's README.txt in code page 932"
  VERBATIM)
add_custom_target(package_readme ALL DEPENDS ${TESSELLARIUM_README})
