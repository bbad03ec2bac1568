# What each shared library of the CMake package exports, and under which
# version: quelt_install_library() and quelt_install_package() call
# quelt_version_symbols(TARGET) for every library they install.

# Mangled-name prefixes of what the standard library's templates make: free
# functions and nested names of std:: (and of its abbreviated classes) and of
# __gnu_cxx::, their static locals and guard variables, their type
# information and virtual tables.
set(QUELT_STANDARD_INSTANCE_PATTERNS "")
foreach(namespace St 9__gnu_cxx)
  foreach(prefix "" N NK Z ZN ZNK GVZ GVZN GVZNK TI TS TV TT TIN TSN TVN TTN)
    list(APPEND QUELT_STANDARD_INSTANCE_PATTERNS _Z${prefix}${namespace}*)
  endforeach()
endforeach()
foreach(abbreviation Sa Sb Ss Si So Sd)
  foreach(prefix N NK ZN ZNK GVZN TIN TSN TVN)
    list(APPEND QUELT_STANDARD_INSTANCE_PATTERNS _Z${prefix}${abbreviation}*)
  endforeach()
endforeach()

# Links a shared library with a version script (cmake/exports.map.in): its
# symbols carry one version node named after the library and the major
# version (VCL40_2, QUELT_DB_LEGACY_2), so a program built against it records
# which ABI it needs, and the standard library's instances stay inside.
function(quelt_version_symbols target)
  string(TOUPPER "${target}_${PROJECT_VERSION_MAJOR}" QUELT_EXPORTS_NODE)
  string(REPLACE "-" "_" QUELT_EXPORTS_NODE "${QUELT_EXPORTS_NODE}")
  set(QUELT_EXPORTS_LIBRARY lib${target})
  list(JOIN QUELT_STANDARD_INSTANCE_PATTERNS ";\n    " QUELT_EXPORTS_LOCAL)
  set(QUELT_EXPORTS_LOCAL "    ${QUELT_EXPORTS_LOCAL};")
  set(map ${PROJECT_BINARY_DIR}/CMakeFiles/QueltExports/${target}.map)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/exports.map.in ${map} @ONLY)
  target_link_options(${target} PRIVATE "LINKER:--version-script=${map}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
  # For a test that links the same objects again under the same script.
  set_property(TARGET ${target} PROPERTY QUELT_EXPORTS_MAP ${map})
endfunction()
