# Fails when a source of one program includes a header of the other: one
# that lives in FOREIGN_DIR (or a folder below it), by its bare name or by a
# path into that folder.
#
#   cmake -DFOREIGN_DIR=tools/formhost -DSOURCE_DIR=tools/formdesigner -P CheckNoHostIncludes.cmake
cmake_minimum_required(VERSION 3.22)
file(GLOB_RECURSE foreign_headers LIST_DIRECTORIES false ${FOREIGN_DIR}/*.h)
if(NOT foreign_headers)
  message(FATAL_ERROR "no headers in ${FOREIGN_DIR}: the check would pass for nothing")
endif()
set(foreign_names "")
foreach(header ${foreign_headers})
  get_filename_component(name ${header} NAME)
  list(APPEND foreign_names ${name})
endforeach()
get_filename_component(foreign_folder ${FOREIGN_DIR} NAME)

file(GLOB_RECURSE sources ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(offences "")
foreach(source ${sources})
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" included "${line}")
    if(included IN_LIST foreign_names OR included MATCHES "(^|/)${foreign_folder}/")
      string(APPEND offences "  ${source}: ${line}\n")
    endif()
  endforeach()
endforeach()
if(offences)
  message(FATAL_ERROR "sources of ${SOURCE_DIR} include headers of ${FOREIGN_DIR}:\n${offences}")
endif()
