# After every area has named what it installs: the CMake package that
# find_package(Quelt CONFIG) reads, the pkg-config files of both generations,
# and the Debian package that CPack makes of the whole install.

include(CMakePackageConfigHelpers)

# The table QueltConfig.cmake reads: each component, the components its
# targets link, and the packages it finds first. Taken from what the targets
# link, so a link added in an area reaches the installed package by itself.
function(quelt_component_table out)
  get_property(components GLOBAL PROPERTY QUELT_PACKAGE_COMPONENTS)
  get_property(packages GLOBAL PROPERTY QUELT_PACKAGE_DEPENDENCIES)
  set(table "set(_Quelt_components ${components})\n")
  foreach(package IN LISTS packages)
    get_property(arguments GLOBAL PROPERTY QUELT_PACKAGE_DEPENDENCY_${package})
    string(APPEND table "set(_Quelt_find_${package} ${arguments})\n")
  endforeach()
  foreach(component IN LISTS components)
    get_target_property(links ${component} INTERFACE_LINK_LIBRARIES)
    set(needs "")
    set(finds "")
    foreach(item IN LISTS links)
      if(item IN_LIST components)
        list(APPEND needs ${item})
      endif()
      foreach(package IN LISTS packages)
        if(item MATCHES "^${package}::")
          list(APPEND finds ${package})
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES finds)
    string(APPEND table "set(_Quelt_${component}_needs ${needs})\nset(_Quelt_${component}_finds ${finds})\n")
    install(EXPORT Quelt-${component} NAMESPACE Quelt:: FILE Quelt-${component}-targets.cmake
      DESTINATION ${QUELT_CMAKE_DIR} COMPONENT Development)
  endforeach()
  set(${out} "${table}" PARENT_SCOPE)
endfunction()
quelt_component_table(QUELT_COMPONENT_TABLE)

# The package is written for the installed tree only, into a folder that
# find_package does not search, so a build tree on CMAKE_PREFIX_PATH is no
# half package; a project that builds Quelt inside its own build links the
# Quelt:: aliases instead.
set(package_dir ${PROJECT_BINARY_DIR}/CMakeFiles/QueltPackage)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/QueltConfig.cmake.in
  ${package_dir}/QueltConfig.cmake INSTALL_DESTINATION ${QUELT_CMAKE_DIR} PATH_VARS CMAKE_INSTALL_BINDIR)
write_basic_package_version_file(${package_dir}/QueltConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${package_dir}/QueltConfig.cmake ${package_dir}/QueltConfigVersion.cmake ${QUELT_FORMS_TABLE}
  ${PROJECT_SOURCE_DIR}/cmake/QueltForms.cmake DESTINATION ${QUELT_CMAKE_DIR} COMPONENT Development)

# The reference page of the host program's scripts and traces, which its
# --help names.
install(FILES ${PROJECT_SOURCE_DIR}/docs/ScriptReference.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Runtime)

# One file per class library and one per generation of the control, which
# brings its class library with it. The two generations' headers are the
# same files compiled differently, so a program is of one generation: the
# files of the class libraries and of the controls conflict with their
# other generation's (every other file requires one of them), and, as
# pkgconf reads a Conflicts line only against the file's own Requires, the
# class library's file names its generation for vcl/rtl/Generation.h, which
# refuses both.
quelt_install_pkgconfig(vcl40 GENERATION 4 LIBS -lvcl40 CONFLICTS vcl30 CFLAGS -DVCL_PKGCONFIG_GENERATION_4
  DESCRIPTION "The generation-4 host class library")
quelt_install_pkgconfig(vcl30 GENERATION 3 LIBS -lvcl30 CONFLICTS vcl40 CFLAGS -DVCL_PKGCONFIG_GENERATION_3
  DESCRIPTION "The generation-3 host class library")
quelt_install_pkgconfig(quelt4 REQUIRES vcl40 LIBS -lquelt CONFLICTS quelt3
  DESCRIPTION "The Quelt data entry control for the generation-4 host")
quelt_install_pkgconfig(quelt3 REQUIRES vcl30 LIBS -lquelt-legacy CONFLICTS quelt4
  DESCRIPTION "The Quelt data entry control for the generation-3 host")
quelt_install_pkgconfig(quelt-db4 REQUIRES quelt4 LIBS -lquelt-db
  DESCRIPTION "The Quelt data-aware entry box for the generation-4 host")
quelt_install_pkgconfig(quelt-db3 REQUIRES quelt3 LIBS -lquelt-db-legacy
  DESCRIPTION "The Quelt data-aware entry box for the generation-3 host")

# The API reference: `cmake --build BUILD --target docs` (or scripts/docs.sh)
# writes BUILD/docs/html.
find_program(QUELT_DOXYGEN doxygen)
if(QUELT_DOXYGEN)
  add_custom_target(docs
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/docs.sh ${PROJECT_BINARY_DIR}/docs
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "API reference in ${PROJECT_BINARY_DIR}/docs/html"
    VERBATIM)
endif()
