# The host generations the tree is built for, one row each. Every folder
# walks QUELT_GENERATIONS and reads a generation's row as
# QUELT_<generation>_<COLUMN>. A generation is spelt as the class library
# spells it (40, 30), so that a target made for it is NAME40 or NAME30 and
# its class library is vcl40 or vcl30; the programs keep their installed
# names, which the row gives.
#
#   NUMBER        VCL_GENERATION, and the number in installed names (vclqt4.pc)
#   PROFILE       the control's build profile (current/, legacy/ sources,
#                 scenario folders, resources)
#   PACKAGE       the package target of that profile
#   DB_PACKAGE    the data-aware box's package target, which requires PACKAGE
#   HOST          the host program
#   DESIGNER      the form designer
#   EXAMPLE_FORM  a form whose every property the generation's control reads
set(QUELT_GENERATIONS 40 30)

function(quelt_generation generation)
  set(columns NUMBER PROFILE PACKAGE DB_PACKAGE HOST DESIGNER EXAMPLE_FORM)
  cmake_parse_arguments(ARG "" "${columns}" "" ${ARGN})
  foreach(column ${columns})
    if(NOT DEFINED ARG_${column})
      message(FATAL_ERROR "generation ${generation} has no ${column}")
    endif()
    set(QUELT_${generation}_${column} "${ARG_${column}}" PARENT_SCOPE)
  endforeach()
endfunction()

quelt_generation(40 NUMBER 4 PROFILE current PACKAGE quelt DB_PACKAGE quelt-db HOST formhost4 DESIGNER formdesigner4
  EXAMPLE_FORM ${PROJECT_SOURCE_DIR}/examples/order.qfm)
# The example form without the properties that only the current build's
# control publishes.
quelt_generation(30 NUMBER 3 PROFILE legacy PACKAGE quelt-legacy DB_PACKAGE quelt-db-legacy HOST formhost3 DESIGNER formdesigner3
  EXAMPLE_FORM ${PROJECT_SOURCE_DIR}/examples/order-legacy.qfm)
