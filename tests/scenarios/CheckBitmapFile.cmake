# Checks a palette bitmap file that the host wrote: the signature, the file
# size, and the pixel offset past the info header and the colour table.
#
#   cmake -DFILE=path -P CheckBitmapFile.cmake
file(SIZE "${FILE}" size)
file(READ "${FILE}" hex HEX)

# The little-endian integer of `count` bytes at `offset`.
function(read_le out offset count)
  set(value 0)
  math(EXPR last "${offset} + ${count} - 1")
  foreach(i RANGE ${last} ${offset} -1)
    math(EXPR at "${i} * 2")
    string(SUBSTRING "${hex}" ${at} 2 byte)
    math(EXPR value "${value} * 256 + 0x${byte}")
  endforeach()
  set(${out} ${value} PARENT_SCOPE)
endfunction()

string(SUBSTRING "${hex}" 0 4 signature)
if(NOT signature STREQUAL "424d")
  message(FATAL_ERROR "${FILE} does not begin with BM")
endif()
read_le(stored_size 2 4)
if(NOT stored_size EQUAL size)
  message(FATAL_ERROR "${FILE}: bfSize is ${stored_size}, the file has ${size} bytes")
endif()
read_le(offset 10 4)
read_le(header_size 14 4)
read_le(bit_count 28 2)
read_le(colors_used 46 4)
if(colors_used EQUAL 0 AND bit_count LESS_EQUAL 8)
  math(EXPR colors_used "1 << ${bit_count}")
endif()
math(EXPR expected_offset "14 + ${header_size} + ${colors_used} * 4")
if(NOT offset EQUAL expected_offset)
  message(FATAL_ERROR "${FILE}: bfOffBits is ${offset}, expected ${expected_offset}")
endif()
