# Runs PROGRAM with ARGS and compares what it prints with the file EXPECTED.
# Given WORKDIR, the program runs there, in a folder made anew. Given THEN
# (a command, its words separated by "|") and THEN_EXPECTED, that command
# runs next in the same folder and what it prints is compared with the file
# THEN_EXPECTED: what the program left behind.
function(run_and_compare command expected)
  execute_process(COMMAND ${command} WORKING_DIRECTORY ${WORKDIR}
    OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
  file(READ ${expected} wanted)
  list(JOIN command " " shown)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${shown} ended with ${status}:\n${errors}")
  endif()
  if(NOT actual STREQUAL wanted)
    message(FATAL_ERROR "${shown} printed:\n${actual}\nexpected:\n${wanted}\n${errors}")
  endif()
endfunction()

if(WORKDIR)
  file(REMOVE_RECURSE ${WORKDIR})
  file(MAKE_DIRECTORY ${WORKDIR})
else()
  set(WORKDIR .)
endif()
separate_arguments(args UNIX_COMMAND "${ARGS}")
run_and_compare("${PROGRAM};${args}" ${EXPECTED})
if(THEN)
  string(REPLACE "|" ";" then "${THEN}")
  run_and_compare("${then}" ${THEN_EXPECTED})
endif()
