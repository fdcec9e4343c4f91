; The Windows installer (makensis, from packaging/installer.cmake): both programs into the 64-bit
; system folder, where the Screen Saver Settings list finds them, the readme and the uninstaller
; into Program Files, an entry in the installed-programs list, and on request this saver made the
; installing user's current one. Silent with /S; /CURRENT then also makes it the current saver,
; and the uninstaller's /S with /REMOVESETTINGS also removes the settings files.
; Given on the command line: NAMES (the .nsh of shared names and version), FRONT_END, RENDERER,
; README (files to install), ICON (the settings dialog's icon, for the installer and
; uninstaller), OUT_FILE.
Unicode true
Target amd64-unicode
!include "${NAMES}"
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include x64.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${TESSELLARIUM_USER_FOLDER_NAME}"
!define DESKTOP_KEY "Control Panel\Desktop"
!define UNINSTALLER "uninstall.exe"
!define SPI_SETSCREENSAVEACTIVE 17
!define SPIF_SENDCHANGE 2

Name "${TESSELLARIUM_PROGRAM_TITLE}"
OutFile "${OUT_FILE}"
InstallDir "$PROGRAMFILES64\${TESSELLARIUM_USER_FOLDER_NAME}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show
; The line above the buttons names the program and its version, not the tool that made the installer.
BrandingText "${TESSELLARIUM_PROGRAM_TITLE} ${TESSELLARIUM_VERSION_DOTTED}"

VIProductVersion "${TESSELLARIUM_VERSION_DOTTED}.0"
VIAddVersionKey /LANG=1041 "ProductName" "${TESSELLARIUM_PRODUCT_NAME}"
VIAddVersionKey /LANG=1041 "CompanyName" "${TESSELLARIUM_COMPANY_NAME}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "${TESSELLARIUM_COPYRIGHT}"
VIAddVersionKey /LANG=1041 "FileDescription" "${TESSELLARIUM_PROGRAM_TITLE} セットアップ"
VIAddVersionKey /LANG=1041 "FileVersion" "${TESSELLARIUM_VERSION_DOTTED}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${TESSELLARIUM_VERSION_DOTTED}"
VIAddVersionKey /LANG=1033 "ProductName" "${TESSELLARIUM_PRODUCT_NAME}"
VIAddVersionKey /LANG=1033 "CompanyName" "${TESSELLARIUM_COMPANY_NAME}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${TESSELLARIUM_COPYRIGHT}"
VIAddVersionKey /LANG=1033 "FileDescription" "${TESSELLARIUM_PROGRAM_TITLE} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${TESSELLARIUM_VERSION_DOTTED}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${TESSELLARIUM_VERSION_DOTTED}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
; Japanese first: where the user's language is neither, the installer speaks Japanese as it
; always has; on an English system it speaks English.
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

LangString ProgramSectionName ${LANG_JAPANESE} "${TESSELLARIUM_PROGRAM_TITLE} (必須)"
LangString ProgramSectionName ${LANG_ENGLISH} "${TESSELLARIUM_PROGRAM_TITLE} (required)"
LangString CurrentSaverSectionName ${LANG_JAPANESE} "現在のスクリーン セーバーにする"
LangString CurrentSaverSectionName ${LANG_ENGLISH} "Make it the current screen saver"
LangString SettingsSectionName ${LANG_JAPANESE} "設定ファイルも削除する"
LangString SettingsSectionName ${LANG_ENGLISH} "Also remove the settings files"

Section "$(ProgramSectionName)" ProgramSection
  SectionIn RO
  ; A 64-bit installer sees the real 64-bit system folder, with no redirection.
  SetOutPath "$SYSDIR"
  File "/oname=${TESSELLARIUM_FRONT_END_FILE_NAME}" "${FRONT_END}"
  File "/oname=${TESSELLARIUM_RENDERER_FILE_NAME}" "${RENDERER}"
  SetOutPath "$INSTDIR"
  File "/oname=README.txt" "${README}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${TESSELLARIUM_PROGRAM_TITLE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${TESSELLARIUM_COMPANY_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${TESSELLARIUM_VERSION_DOTTED}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$SYSDIR\${TESSELLARIUM_FRONT_END_FILE_NAME},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${ProgramSection} $0  ; KB, as the list shows it
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "$(CurrentSaverSectionName)" CurrentSaverSection
  ; The short path, as the system's own settings store it.
  GetFullPathName /SHORT $0 "$SYSDIR\${TESSELLARIUM_FRONT_END_FILE_NAME}"
  WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" $0
  WriteRegStr HKCU "${DESKTOP_KEY}" "ScreenSaveActive" "1"
  System::Call 'user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i 1, p 0, i ${SPIF_SENDCHANGE})'
SectionEnd

Function .onInit
  SetRegView 64
  ; Silent installs leave the administrator's own saver alone unless /CURRENT is given.
  ${If} ${Silent}
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/CURRENT" $1
    ${If} ${Errors}
      !insertmacro UnselectSection ${CurrentSaverSection}
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "un.${TESSELLARIUM_PROGRAM_TITLE}" UninstallSection
  SectionIn RO
  ; The current-saver setting goes only when it names this saver, by its short or long path.
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  GetFullPathName /SHORT $1 "$SYSDIR\${TESSELLARIUM_FRONT_END_FILE_NAME}"
  ${If} $0 != ""
  ${AndIf} $0 == $1
  ${OrIf} $0 == "$SYSDIR\${TESSELLARIUM_FRONT_END_FILE_NAME}"
    DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${EndIf}
  Delete /REBOOTOK "$SYSDIR\${TESSELLARIUM_FRONT_END_FILE_NAME}"
  Delete /REBOOTOK "$SYSDIR\${TESSELLARIUM_RENDERER_FILE_NAME}"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

; Only when asked: the uninstalling user's own settings and the default beside the programs.
Section /o "un.$(SettingsSectionName)" SettingsSection
  SetShellVarContext current
  Delete "$APPDATA\${TESSELLARIUM_USER_FOLDER_NAME}\${TESSELLARIUM_SETTINGS_FILE_NAME}"
  RMDir "$APPDATA\${TESSELLARIUM_USER_FOLDER_NAME}"
  Delete "$SYSDIR\${TESSELLARIUM_SETTINGS_FILE_NAME}"
SectionEnd

Function un.onInit
  SetRegView 64
  ; A silent uninstall removes the settings files only when given /REMOVESETTINGS.
  ${If} ${Silent}
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/REMOVESETTINGS" $1
    ${IfNot} ${Errors}
      !insertmacro SelectSection ${SettingsSection}
    ${EndIf}
  ${EndIf}
FunctionEnd
