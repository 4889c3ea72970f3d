# Makes the manual page of pennant-check's codes from what
# `pennant-check --english --explain all` prints: a section per code, its
# text filled as paragraphs, its examples kept line for line, with roff's
# special characters escaped.
#   cmake -DCHECK=pennant-check -DOUTPUT=pennant-check-codes.7 -DVERSION=1.2 -DDATE=2026-12-17 -P ManFromExplain.cmake
execute_process(COMMAND "${CHECK}" --english --explain all OUTPUT_VARIABLE text RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CHECK} --explain all failed: ${status}")
endif()
string(REPLACE "\\" "\\e" text "${text}")
# CMake lists split at ";": the rules' own are kept aside meanwhile.
string(REPLACE ";" "@SEMICOLON@" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
set(page "")
set(example FALSE)
set(previous "")
foreach(line IN LISTS lines)
  if(line MATCHES "^    (.*)$")
    if(NOT example)
      string(APPEND page ".RS 4\n.nf\n")
      set(example TRUE)
    endif()
    set(line "${CMAKE_MATCH_1}")
  elseif(example)
    string(APPEND page ".fi\n.RE\n")
    set(example FALSE)
  endif()
  if(line MATCHES "^[.']")
    set(line "\\&${line}")
  endif()
  if(NOT example AND line STREQUAL "")
    string(APPEND page ".PP\n")
  elseif(previous STREQUAL "" AND line MATCHES "^[a-z-]+ \\([a-z]+\\)$")
    string(APPEND page ".SS ${line}\n")
  else()
    string(APPEND page "${line}\n")
  endif()
  set(previous "${line}")
endforeach()
string(REPLACE "@SEMICOLON@" ";" page "${page}")
file(WRITE "${OUTPUT}" ".TH PENNANT-CHECK-CODES 7 \"${DATE}\" \"Pennant ${VERSION}\" \"Pennant\"
.SH NAME
pennant-check-codes \\- what each finding of pennant-check means, with examples
.SH DESCRIPTION
Every finding of
.BR pennant-check (1)
and of the editor names its code.
.B pennant-check \\-\\-explain CODE
prints the same page on its own, and
.B \\-\\-explain all
every page.
.SH CODES
${page}.SH SEE ALSO
.BR pennant-check (1)
")
