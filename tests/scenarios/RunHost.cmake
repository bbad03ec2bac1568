# Runs the host program once and checks what it did.
#
#   cmake -DHOST=... -DARGS=a|b|c [-DEXPECT_EXIT=N] [-DEXPECTED_TRACE=file]
#         [-DSTDOUT_REGEX=re] [-DSTDERR_REGEX=re] [-DACTUAL_DIR=dir]
#         [-DTHEN=check.cmake] [-DINPUT=file] [-DSTDOUT_FILE=file]
#         [-DSTDERR_FILE=file] -P RunHost.cmake
#
# INPUT is the program's standard input; STDOUT_FILE and STDERR_FILE take
# the standard output or error instead of the checks (/dev/full, say).
# EXPECTED_TRACE compares the whole standard output with the file and shows a
# unified diff when they differ. EXPECT_EXIT defaults to 0. THEN, a further
# check of what the host left behind, runs when everything else passed.
if(NOT DEFINED EXPECT_EXIT)
  set(EXPECT_EXIT 0)
endif()

string(REPLACE "|" ";" args "${ARGS}")
set(streams OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(DEFINED STDOUT_FILE)
  set(streams OUTPUT_FILE ${STDOUT_FILE} ERROR_VARIABLE err)
endif()
if(DEFINED STDERR_FILE)
  list(REMOVE_ITEM streams ERROR_VARIABLE err)
  list(APPEND streams ERROR_FILE ${STDERR_FILE})
endif()
if(DEFINED INPUT)
  list(APPEND streams INPUT_FILE ${INPUT})
endif()
execute_process(
  COMMAND ${HOST} ${args}
  ${streams}
  RESULT_VARIABLE rc)

set(failed "")
if(NOT rc STREQUAL "${EXPECT_EXIT}")
  string(APPEND failed "exit status ${rc}, expected ${EXPECT_EXIT}\n")
endif()
if(DEFINED STDERR_REGEX AND NOT err MATCHES "${STDERR_REGEX}")
  string(APPEND failed "standard error does not match: ${STDERR_REGEX}\n")
endif()
if(DEFINED STDOUT_REGEX AND NOT out MATCHES "${STDOUT_REGEX}")
  string(APPEND failed "standard output does not match: ${STDOUT_REGEX}\n")
endif()
if(DEFINED EXPECTED_TRACE)
  file(READ "${EXPECTED_TRACE}" expected)
  if(NOT out STREQUAL expected)
    get_filename_component(name "${EXPECTED_TRACE}" NAME)
    set(actual "${ACTUAL_DIR}/${name}.actual")
    file(WRITE "${actual}" "${out}")
    message("the trace differs from ${EXPECTED_TRACE}:")
    execute_process(COMMAND diff -u "${EXPECTED_TRACE}" "${actual}")
    string(APPEND failed "the trace differs from the expected one\n")
  endif()
endif()

if(failed)
  message("standard output:\n${out}")
  message("standard error:\n${err}")
  message(FATAL_ERROR "${failed}")
endif()

if(DEFINED THEN)
  include("${THEN}")
endif()
