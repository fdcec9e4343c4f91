# The Windows installer (Windows tree only): packaging/installer.nsi built by makensis from the
# stripped programs and the readme; target `installer`, beside the zip in tools/package.
find_program(MAKENSIS makensis)
set(installer_dir ${CMAKE_BINARY_DIR}/installer)
# Named after the zip (CPack's module has changed CPACK_PACKAGE_FILE_NAME by now); tools/package
# finds it by this name.
string(REGEX REPLACE "\\.zip$" "-setup.exe" TESSELLARIUM_INSTALLER_FILE ${TESSELLARIUM_PACKAGE_FILE})
set(TESSELLARIUM_INSTALLER ${installer_dir}/${TESSELLARIUM_INSTALLER_FILE})

# The names and version the programs share, as NSIS defines: every text of the two headers
# (cmake/shared_names.cmake).
set(names_nsh ${installer_dir}/names.nsh)
set(nsh_text "; Made by packaging/installer.cmake from common/shared_names.h and packaging/version.h.\n")
foreach(name IN LISTS TESSELLARIUM_TEXT_NAMES)
  string(APPEND nsh_text "!define ${name} \"${${name}}\"\n")
endforeach()
string(APPEND nsh_text "!define TESSELLARIUM_VERSION_DOTTED \"${TESSELLARIUM_VERSION_DOTTED}\"\n")
file(CONFIGURE OUTPUT ${names_nsh} CONTENT "${nsh_text}" @ONLY)

if(MAKENSIS)
  add_custom_command(OUTPUT ${TESSELLARIUM_INSTALLER}
    COMMAND ${CMAKE_STRIP} -o ${installer_dir}/frontend.scr $<TARGET_FILE:frontend>
    COMMAND ${CMAKE_STRIP} -o ${installer_dir}/renderer.exe $<TARGET_FILE:renderer>
    # A UTF-8 locale and input: the Japanese names in the script go in as written.
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${MAKENSIS} -V2 -INPUTCHARSET UTF8
            -DNAMES=${names_nsh} -DFRONT_END=${installer_dir}/frontend.scr
            -DRENDERER=${installer_dir}/renderer.exe -DREADME=${TESSELLARIUM_README}
            -DICON=${TESSELLARIUM_ASSETS_DIR}/dialog_icon.ico
            -DOUT_FILE=${TESSELLARIUM_INSTALLER} ${CMAKE_CURRENT_LIST_DIR}/installer.nsi
    DEPENDS frontend renderer ${TESSELLARIUM_README} ${names_nsh} ${CMAKE_CURRENT_LIST_DIR}/installer.nsi
            ${TESSELLARIUM_ASSETS_DIR}/dialog_icon.ico
    COMMENT "Making the installer with makensis"
    VERBATIM)
  add_custom_target(installer DEPENDS ${TESSELLARIUM_INSTALLER})
  add_dependencies(installer package_readme assets)
else()
  message(STATUS "makensis not found (tools/setup installs nsis): no installer target")
endif()
