# Runs a script through `script`, then through `show --script` on FORM, and
# fails with a diff when the two outputs differ.
#
#   cmake -DHOST=... -DPACKAGE=... -DSCRIPT=... -DFORM=... -P CompareShowWithScript.cmake
execute_process(COMMAND ${HOST} --package ${PACKAGE} script ${SCRIPT}
  OUTPUT_VARIABLE scripted ERROR_VARIABLE scripted_err RESULT_VARIABLE scripted_rc)
execute_process(COMMAND ${HOST} --package ${PACKAGE} show ${FORM} --script ${SCRIPT} --screenshot shown.png
  OUTPUT_VARIABLE shown ERROR_VARIABLE shown_err RESULT_VARIABLE shown_rc)
if(NOT scripted_rc STREQUAL shown_rc)
  message(FATAL_ERROR "script ended with ${scripted_rc}, show with ${shown_rc}:\n${shown_err}")
endif()
if(NOT scripted STREQUAL shown)
  file(WRITE script.out "${scripted}")
  file(WRITE show.out "${shown}")
  execute_process(COMMAND diff -u script.out show.out)
  message(FATAL_ERROR "show --script printed another trace than script")
endif()
