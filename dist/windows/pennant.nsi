; The installer of Pennant for Windows, in Simplified Chinese (the default)
; and English. It installs for all users into Program Files or, without
; administrator rights, for the current user into
; %LOCALAPPDATA%\Programs\Pennant, with a Start-menu shortcut and an
; uninstaller in Add/Remove Programs. On the command line /AllUsers or
; /CurrentUser choose for whom, /AddToPath also puts the folder on PATH
; (the component that is off by default), /S installs silently and /D=FOLDER
; picks the folder.
;
; Made by scripts/pack-windows as
;   makensis -V2 -WX -INPUTCHARSET UTF8 -DVERSION=1.31 -DSTAGE=FOLDER \
;            -DFILES=files.nsh -DOUTFILE=setup.exe pennant.nsi
; STAGE is the staged folder; FILES defines the macros PENNANT_INSTALL_FILES
; and PENNANT_UNINSTALL_FILES, which copy and remove exactly its files
; (named below ${STAGE}).

!ifndef VERSION
  !error "VERSION is missing: makensis -DVERSION=1.31"
!endif
!ifndef STAGE
  !error "STAGE, the staged folder, is missing: makensis -DSTAGE=FOLDER"
!endif
!ifndef FILES
  !error "FILES, the lists of staged files, is missing: makensis -DFILES=files.nsh"
!endif
!ifndef OUTFILE
  !error "OUTFILE is missing: makensis -DOUTFILE=setup.exe"
!endif
!if ! /FileExists "${STAGE}/pennant.exe"
  !error "${STAGE} is no staged folder: it has no pennant.exe"
!endif

Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!define PRODUCT "Pennant"
!define PUBLISHER "The Pennant developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pennant"
!define SYSTEM_ENVIRONMENT_KEY "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"

Name "${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_USE_PROGRAMFILES64
; A new version goes where the last one went, for the same users.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh
!include Sections.nsh
!include "${__FILEDIR__}/path.nsh"
!include "${FILES}"

!define MUI_ABORTWARNING
!define MUI_LANGDLL_REGISTRY_ROOT SHCTX
!define MUI_LANGDLL_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguage"
!define MUI_FINISHPAGE_NOAUTOCLOSE
!define MUI_LANGDLL_WINDOWTITLE "安装语言 / Installer Language"
!define MUI_LANGDLL_INFO "请选择安装程序的语言。$\r$\nPlease select the language of the installer."

!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one used when the person picks none.
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_RESERVEFILE_LANGDLL

LangString SectionProgram ${LANG_SIMPCHINESE} "Pennant 规则编辑器"
LangString SectionProgram ${LANG_ENGLISH} "Pennant rule editor"
LangString SectionProgramText ${LANG_SIMPCHINESE} "编辑器、pennant-check 和 pennant-organise 命令，以及它们需要的 Qt 和运行库。"
LangString SectionProgramText ${LANG_ENGLISH} "The editor, the pennant-check and pennant-organise commands, and the Qt and runtime libraries they need."
LangString SectionPath ${LANG_SIMPCHINESE} "添加到 PATH 环境变量"
LangString SectionPath ${LANG_ENGLISH} "Add to the PATH environment variable"
LangString SectionPathText ${LANG_SIMPCHINESE} "把安装文件夹加入 PATH，命令提示符中可直接运行 pennant-check 和 pennant-organise。卸载时会移除。"
LangString SectionPathText ${LANG_ENGLISH} "Puts the installation folder on PATH so that pennant-check and pennant-organise run from any command prompt. Uninstalling takes it off again."
LangString PathTooLong ${LANG_SIMPCHINESE} "PATH 环境变量太长，安装程序无法安全修改，因此未添加安装文件夹。需要时请手动添加：$INSTDIR"
LangString PathTooLong ${LANG_ENGLISH} "The PATH environment variable is too long for the installer to change safely, so the installation folder was not added. Add it by hand if you need it: $INSTDIR"
LangString NeedsAdministrator ${LANG_SIMPCHINESE} "Pennant 是为所有用户安装的，卸载需要管理员权限。"
LangString NeedsAdministrator ${LANG_ENGLISH} "Pennant was installed for all users: uninstalling it needs administrator rights."

!searchparse /noerrors "${VERSION}.0.0.0" "" VERSION_1 "." VERSION_2 "." VERSION_3 "." VERSION_4 "."
VIProductVersion "${VERSION_1}.${VERSION_2}.${VERSION_3}.${VERSION_4}"
VIFileVersion "${VERSION_1}.${VERSION_2}.${VERSION_3}.${VERSION_4}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright ${PUBLISHER}, MIT License"

!insertmacro PENNANT_PATH_LIST_WITH ""
!insertmacro PENNANT_PATH_LIST_WITHOUT "un."

; The registry key of the PATH that the install mode changes: the user's
; own or the system's.
!macro PENNANT_ENVIRONMENT_KEY OUT
  ${If} $MultiUser.InstallMode == "AllUsers"
    StrCpy ${OUT} "${SYSTEM_ENVIRONMENT_KEY}"
  ${Else}
    StrCpy ${OUT} "Environment"
  ${EndIf}
!macroend

; An earlier Pennant installed for the same users goes first, by its own
; uninstaller, so that none of its files stays behind.
Function RemovePrevious
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\uninstall.exe"
    DetailPrint "$0\uninstall.exe"
    ExecWait '"$0\uninstall.exe" /S /$MultiUser.InstallMode _?=$0'
    ; Run in place, it could not delete itself.
    Delete "$0\uninstall.exe"
    RMDir "$0"
  ${EndIf}
FunctionEnd

Section "$(SectionProgram)" SectionProgram
  SectionIn RO
  Call RemovePrevious
  !insertmacro PENNANT_INSTALL_FILES
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\pennant.exe"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pennant.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallerLanguage" "$LANGUAGE"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "$(SectionPath)" SectionAddToPath
  !insertmacro PENNANT_ENVIRONMENT_KEY $R0
  ClearErrors
  ReadRegStr $R1 SHCTX $R0 "Path"
  ${If} ${Errors}
    ; No PATH of this kind yet, or one NSIS cannot read whole: only the
    ; first may be written.
    StrCpy $R2 0
    ${Do}
      ClearErrors
      EnumRegValue $R3 SHCTX $R0 $R2
      ${If} ${Errors}
      ${OrIf} $R3 == ""
        ${Break}
      ${EndIf}
      ${If} $R3 == "Path"
        MessageBox MB_OK|MB_ICONEXCLAMATION "$(PathTooLong)" /SD IDOK
        Return
      ${EndIf}
      IntOp $R2 $R2 + 1
    ${Loop}
  ${EndIf}
  StrLen $R2 $R1
  StrLen $R3 $INSTDIR
  IntOp $R2 $R2 + $R3
  ${If} $R2 > ${PENNANT_PATH_ROOM}
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(PathTooLong)" /SD IDOK
    Return
  ${EndIf}
  Push $R1
  Push $INSTDIR
  Call PathListWith
  Pop $R2
  ${If} $R2 S== $R1
    ; The folder is on PATH already, and stays there when Pennant goes.
    Return
  ${EndIf}
  WriteRegExpandStr SHCTX $R0 "Path" $R2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "AddedToPath" 1
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
SectionEnd

Function .onInit
  ; /D=FOLDER sets the folder before this runs; the install mode would
  ; replace it with its own.
  StrCpy $0 $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
  StrCpy $LANGUAGE ${LANG_SIMPCHINESE}
  !insertmacro MUI_LANGDLL_DISPLAY
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/AddToPath" $2
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SectionAddToPath}
  ${EndIf}
FunctionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "$(SectionProgramText)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionAddToPath} "$(SectionPathText)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function un.onInit
  ; The uninstaller serves the folder it sits in (or the one _?= names):
  ; the install mode, left alone, would take the folder from the registry.
  StrCpy $0 $INSTDIR
  !insertmacro MULTIUSER_UNINIT
  ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $2 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $1 == $0
  ${AndIf} $2 != $0
    Call un.MultiUser.InstallMode.CurrentUser
  ${ElseIf} $2 == $0
  ${AndIf} $1 != $0
    Call un.MultiUser.InstallMode.AllUsers
    ${If} $MultiUser.InstallMode != "AllUsers"
      MessageBox MB_OK|MB_ICONSTOP "$(NeedsAdministrator)" /SD IDOK
      Quit
    ${EndIf}
  ${EndIf}
  StrCpy $INSTDIR $0
  !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

Section "Uninstall"
  ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "AddedToPath"
  ${If} $0 = 1
    !insertmacro PENNANT_ENVIRONMENT_KEY $R0
    ClearErrors
    ReadRegStr $R1 SHCTX $R0 "Path"
    ${IfNot} ${Errors}
      Push $R1
      Push $INSTDIR
      Call un.PathListWithout
      Pop $R2
      ${If} $R2 S!= $R1
        ${If} $R2 == ""
          DeleteRegValue SHCTX $R0 "Path"
        ${Else}
          WriteRegExpandStr SHCTX $R0 "Path" $R2
        ${EndIf}
        SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
      ${EndIf}
    ${EndIf}
  ${EndIf}

  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  !insertmacro PENNANT_UNINSTALL_FILES
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
