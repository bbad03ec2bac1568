# Fails when a built binary's RUNPATH holds an empty entry: the dynamic
# loader reads one as the current directory, so a library planted there
# would be loaded. FILES: the binaries, separated by "|".
string(REPLACE "|" ";" files "${FILES}")
set(checked 0)
foreach(file ${files})
  file(READ_ELF "${file}" RUNPATH runpath)
  if(NOT runpath)
    message(FATAL_ERROR "${file} carries no RUNPATH")
  endif()
  string(REPLACE ":" ";" entries "x${runpath}x")
  foreach(entry ${entries})
    if(entry STREQUAL "" OR entry STREQUAL "x")
      message(FATAL_ERROR "${file}: empty RUNPATH entry in '${runpath}'")
    endif()
  endforeach()
  math(EXPR checked "${checked} + 1")
endforeach()
message(STATUS "${checked} binaries, no empty RUNPATH entry")
