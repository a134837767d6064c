; The Tovanel installer, built by scripts/package.sh with makensis (64-bit, Unicode):
;   makensis /INPUTCHARSET UTF8 /DVERSION=1.3 /DSTAGE=<files> /DOUTFILE=<setup.exe> tovanel.nsi
;
; Installs into Program Files with a Start menu shortcut and, when chosen, a shortcut that starts
; Tovanel with Windows. The uninstaller removes the program, its Internet Explorer menu entry
; and toolbar button keys, and asks before deleting the user's settings files.
;
; Silent use (/S) for scripts and tests:
;   setup.exe /S [/AUTOSTART] [/D=folder]    install; /AUTOSTART also starts it with Windows
;   uninstall.exe /S [/REMOVESETTINGS]       uninstall; the settings files stay unless asked

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WinMessages.nsh"

!ifndef VERSION | STAGE | OUTFILE
  !error "VERSION, STAGE (the folder of the files to install) and OUTFILE must be defined"
!endif

; Keys and names the program itself defines (its window class, its files, its registry keys).
!define WINDOW_CLASS "TfrmTurnPage"
!define MENU_KEY "SOFTWARE\Microsoft\Internet Explorer\MenuExt\Tovanel"
!define BUTTON_KEY "Software\Microsoft\Internet Explorer\Extensions\{5C2E7A19-4B83-4D6F-9E21-7A0B3C9D4E58}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tovanel"

Name "Tovanel ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tovanel"
BrandingText "Norvane Tovanel ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "Tovanel"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "Norvane"
VIAddVersionKey /LANG=0 "LegalCopyright" "© Norvane"
VIAddVersionKey /LANG=0 "FileDescription" "Tovanel ${VERSION} 安装程序"

!define MUI_ICON "${STAGE}/tovan.ico"
!define MUI_UNICON "${STAGE}/tovan.ico"
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Var RemoveSettings
Var KeepSettings

; Closes a running Tovanel (its settings are saved as at any exit) and waits until it is gone,
; so that its files can be replaced or deleted.
!macro CLOSE_RUNNING_PROGRAM un
Function ${un}CloseRunningProgram
  FindWindow $0 "${WINDOW_CLASS}"
  ${If} $0 <> 0
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=10000
    ${For} $1 1 100
      Sleep 100
      FindWindow $0 "${WINDOW_CLASS}"
      ${If} $0 = 0
        ${Break}
      ${EndIf}
    ${Next}
    ; The process ends a moment after its window.
    Sleep 500
  ${EndIf}
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_PROGRAM ""
!insertmacro CLOSE_RUNNING_PROGRAM "un."

Section "Tovanel" SecProgram
  SectionIn RO
  SetShellVarContext all
  Call CloseRunningProgram
  SetOutPath "$INSTDIR"
  File "${STAGE}/tovanel.exe"
  File "${STAGE}/tovan.ico"
  File "${STAGE}/readme.txt"
  SetOutPath "$INSTDIR\help"
  File /r "${STAGE}/help/*"
  SetOutPath "$INSTDIR"
  ; The program keeps its settings beside itself: every user may change the folder's files.
  nsExec::Exec '"$SYSDIR\icacls.exe" "$INSTDIR" /grant *S-1-5-32-545:(OI)(CI)M /Q'
  Pop $0
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\Tovanel"
  CreateShortcut "$SMPROGRAMS\Tovanel\Tovanel.lnk" "$INSTDIR\tovanel.exe" "" "$INSTDIR\tovan.ico" 0
  CreateShortcut "$SMPROGRAMS\Tovanel\卸载 Tovanel.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tovanel ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Norvane"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tovan.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "随 Windows 启动 Tovanel" SecAutostart
  SetShellVarContext all
  CreateShortcut "$SMSTARTUP\Tovanel.lnk" "$INSTDIR\tovanel.exe" "" "$INSTDIR\tovan.ico" 0
SectionEnd

Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AUTOSTART" $R1
  ${IfNot} ${Errors}
    SectionGetFlags ${SecAutostart} $R2
    IntOp $R2 $R2 | ${SF_SELECTED}
    SectionSetFlags ${SecAutostart} $R2
  ${EndIf}
FunctionEnd

Function un.onInit
  StrCpy $RemoveSettings 0
  ${un.GetParameters} $R0
  ClearErrors
  ${un.GetOptions} $R0 "/REMOVESETTINGS" $R1
  ${IfNot} ${Errors}
    StrCpy $RemoveSettings 1
  ${EndIf}
FunctionEnd

Section "Uninstall"
  SetShellVarContext all
  Call un.CloseRunningProgram

  Delete "$INSTDIR\tovanel.exe"
  Delete "$INSTDIR\tovan.ico"
  Delete "$INSTDIR\readme.txt"
  ; Written by the program: the menu entry's script page, the updater and its files.
  Delete "$INSTDIR\tovan.htm"
  Delete "$INSTDIR\upgrade.exe"
  Delete "$INSTDIR\upgrade1.exe"
  Delete "$INSTDIR\upgrade.ini"
  RMDir /r "$INSTDIR\help"
  Delete "$INSTDIR\uninstall.exe"

  Delete "$SMPROGRAMS\Tovanel\Tovanel.lnk"
  Delete "$SMPROGRAMS\Tovanel\卸载 Tovanel.lnk"
  RMDir "$SMPROGRAMS\Tovanel"
  Delete "$SMSTARTUP\Tovanel.lnk"

  ; The Internet Explorer menu entry (the current user's) and toolbar button (the machine's).
  DeleteRegKey HKCU "${MENU_KEY}"
  DeleteRegKey HKLM "${BUTTON_KEY}"

  StrCpy $KeepSettings 0
  ${If} ${FileExists} "$INSTDIR\tovan.ini"
  ${OrIf} ${FileExists} "$INSTDIR\cb1.txt"
  ${OrIf} ${FileExists} "$INSTDIR\cb2.txt"
    StrCpy $KeepSettings 1
    ${If} $RemoveSettings = 0
      MessageBox MB_YESNO|MB_ICONQUESTION "是否同时删除您的设置文件（tovan.ini、cb1.txt、cb2.txt）？$\r$\n选“否”保留它们，重新安装后仍可使用。" /SD IDNO IDNO keep_settings
    ${EndIf}
    StrCpy $KeepSettings 0
    Delete "$INSTDIR\tovan.ini"
    Delete "$INSTDIR\cb1.txt"
    Delete "$INSTDIR\cb2.txt"
    keep_settings:
  ${EndIf}
  RMDir "$INSTDIR"
  ; The uninstaller that started this copy of itself may still be ending, its file not quite
  ; gone: an emptied folder is tried again for a few seconds.
  ${If} $KeepSettings = 0
    ${For} $1 1 50
      ${IfNot} ${FileExists} "$INSTDIR\*.*"
        ${Break}
      ${EndIf}
      Sleep 100
      RMDir "$INSTDIR"
    ${Next}
  ${EndIf}
  ; Last, so that a script that started the uninstaller knows it is done once the entry is gone.
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
