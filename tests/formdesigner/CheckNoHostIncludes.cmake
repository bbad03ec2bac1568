# Fails when a source of the designer includes a header of the host program:
# one that lives in HOST_DIR, by its bare name or by a path into that folder.
#
#   cmake -DHOST_DIR=tools/formhost -DDESIGNER_DIR=tools/formdesigner -P CheckNoHostIncludes.cmake
cmake_minimum_required(VERSION 3.22)
file(GLOB host_headers RELATIVE ${HOST_DIR} ${HOST_DIR}/*.h)
if(NOT host_headers)
  message(FATAL_ERROR "no headers in ${HOST_DIR}: the check would pass for nothing")
endif()
get_filename_component(host_folder ${HOST_DIR} NAME)

file(GLOB_RECURSE designer_sources ${DESIGNER_DIR}/*.h ${DESIGNER_DIR}/*.cpp)
set(offences "")
foreach(source ${designer_sources})
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" included "${line}")
    if(included IN_LIST host_headers OR included MATCHES "(^|/)${host_folder}/")
      string(APPEND offences "  ${source}: ${line}\n")
    endif()
  endforeach()
endforeach()
if(offences)
  message(FATAL_ERROR "the designer includes headers of the host program:\n${offences}")
endif()
