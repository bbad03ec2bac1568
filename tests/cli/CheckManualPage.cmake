# Checks a program's manual page.
#
#   cmake -DPROGRAM=path -DPAGE=path/PROGRAM.1 -P CheckManualPage.cmake
#
# The page must have the sections a reader looks for, format with groff
# without a warning, have a NAME line that lexgrog (the manual's indexer)
# reads, and name every option that the program's --help names.
file(READ "${PAGE}" page)
set(failed "")
foreach(section NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES "SEE ALSO")
  if(NOT page MATCHES "\n\\.SH ${section}\n")
    string(APPEND failed "no section ${section}\n")
  endif()
endforeach()

execute_process(COMMAND groff -man -Tutf8 -ww -z "${PAGE}" ERROR_VARIABLE warnings RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
  string(APPEND failed "groff warns:\n${warnings}")
endif()
find_program(lexgrog lexgrog)
if(lexgrog)
  execute_process(COMMAND ${lexgrog} "${PAGE}" OUTPUT_VARIABLE index RESULT_VARIABLE rc)
  get_filename_component(program_name "${PROGRAM}" NAME)
  if(NOT rc EQUAL 0 OR NOT index MATCHES "\"${program_name} - [^\n]+\"")
    string(APPEND failed "lexgrog reads no NAME line: ${index}\n")
  endif()
endif()

execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  string(APPEND failed "${PROGRAM} --help exits with ${rc}\n")
endif()
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
list(REMOVE_DUPLICATES options)
if(NOT options)
  string(APPEND failed "${PROGRAM} --help names no options\n")
endif()
foreach(option ${options})
  # A minus in roff is \-.
  string(REPLACE "-" "\\-" spelt "${option}")
  string(FIND "${page}" "${spelt}" at)
  if(at EQUAL -1)
    string(APPEND failed "the page does not name ${option}\n")
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "${PAGE}:\n${failed}")
endif()
