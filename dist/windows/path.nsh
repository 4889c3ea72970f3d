; A PATH value as Windows keeps it: folders separated by ";", compared
; without regard to case. The installer adds its folder with PathListWith,
; the uninstaller takes it out again with un.PathListWithout, and
; tests/windows/test-path-list checks both on lists that people have.
; Each macro defines its function with the prefix given: "" for the
; installer, "un." for the uninstaller.
;
; Every string NSIS holds is cut at NSIS_MAX_STRLEN characters, so a list
; too long to take the change whole comes back unchanged: a PATH cut short
; would lose folders.

!include LogicLib.nsh
!include WordFunc.nsh

; How many characters a list and a folder may have together for
; PathListWith to join them: two ";" and the end of the string must fit
; too (one ";" at each end of the list while it searches).
!define /math PENNANT_PATH_ROOM ${NSIS_MAX_STRLEN} - 3

; Push the list, push the folder, call, pop: the list with the folder at its
; end, or the list unchanged when the folder is in it already.
!macro PENNANT_PATH_LIST_WITH UN
Function ${UN}PathListWith
  Exch $1
  Exch
  Exch $0
  Push $2
  Push $3
  StrLen $2 $0
  StrLen $3 $1
  IntOp $2 $2 + $3
  ${If} $2 <= ${PENNANT_PATH_ROOM}
    ${WordReplace} ";$0;" ";$1;" ";" "+" $2
    ${If} $2 != ";$0;"
      ; The folder is in the list already.
    ${ElseIf} $0 == ""
      StrCpy $0 $1
    ${Else}
      ; A list that ends in ";" keeps doing so, and so comes back whole
      ; when PathListWithout takes the folder out again.
      StrCpy $2 $0 1 -1
      ${If} $2 == ";"
        StrCpy $0 "$0$1;"
      ${Else}
        StrCpy $0 "$0;$1"
      ${EndIf}
    ${EndIf}
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd
!macroend

; Push the list, push the folder, call, pop: the list without any entry that
; names the folder, every other entry and ";" kept as it was.
!macro PENNANT_PATH_LIST_WITHOUT UN
Function ${UN}PathListWithout
  Exch $1
  Exch
  Exch $0
  Push $2
  StrLen $2 $0
  IntOp $2 $2 + 2
  ${If} $2 < ${NSIS_MAX_STRLEN}
    StrCpy $0 ";$0;"
    ; One pass replaces entries that do not touch: an entry that names the
    ; folder twice in a row needs another.
    ${Do}
      ${WordReplace} $0 ";$1;" ";" "+" $2
      ${If} $2 == $0
        ${Break}
      ${EndIf}
      StrCpy $0 $2
    ${Loop}
    StrCpy $0 $0 "" 1
    StrCpy $0 $0 -1
  ${EndIf}
  Pop $2
  Pop $1
  Exch $0
FunctionEnd
!macroend
