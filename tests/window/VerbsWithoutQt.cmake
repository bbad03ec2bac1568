# The host's commands other than show run without loading the window layer
# or Qt; show loads both. Each command runs with the dynamic loader naming
# every file it loads.
#   -DHOST=formhost4 -DPACKAGE=libquelt.so -DFORM=order.qfm -DSCRIPT=tour.script
#   -DSHOW_MODULE=formhost4-show.so
function(loaded_files out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files ${HOST} --package ${PACKAGE} ${ARGN}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE loader)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "'${ARGN}' ended with ${status}:\n${loader}")
  endif()
  set(${out} "${loader}" PARENT_SCOPE)
endfunction()

set(bitmaps ${CMAKE_CURRENT_BINARY_DIR}/verbs-without-qt-bitmaps)
file(MAKE_DIRECTORY ${bitmaps})
foreach(command "info" "palette|--bitmaps|${bitmaps}" "script|${SCRIPT}" "convert|${FORM}")
  string(REPLACE "|" ";" words "${command}")
  loaded_files(loader ${words})
  if(loader MATCHES "libQt6|libvclqt|${SHOW_MODULE}")
    string(REGEX MATCH "[^\n]*(libQt6|libvclqt|${SHOW_MODULE})[^\n]*" first "${loader}")
    message(FATAL_ERROR "${command} loads the window layer:\n${first}")
  endif()
endforeach()

loaded_files(loader show ${FORM} --screenshot ${CMAKE_CURRENT_BINARY_DIR}/verbs-without-qt.png)
foreach(expected ${SHOW_MODULE} libvclqt libQt6Widgets)
  if(NOT loader MATCHES "${expected}")
    message(FATAL_ERROR "show does not load ${expected}")
  endif()
endforeach()
