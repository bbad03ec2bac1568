# What `cmake --install` puts into the prefix, and the functions with which
# each area names what it ships. Included before the areas, so that every
# target an area makes already has the install rpath; cmake/QueltPackage.cmake
# writes the CMake package and the pkg-config files after all areas have
# named their parts.
#
# An area installs a target with one line beside it:
#   quelt_install_library(TARGET GENERATION 4|3)   a shared class library
#   quelt_install_package(TARGET GENERATION 4|3)   a component package
#   quelt_install_program(TARGET)                  a program
#   quelt_install_headers(DIR)                     DIR/<anything> to include/<anything>
# and a pkg-config file with one more:
#   quelt_install_pkgconfig(NAME DESCRIPTION text LIBS -l... [REQUIRES pc...] [CONFLICTS pc...]
#                           [GENERATION 4|3] [CFLAGS flag...])
# A library that links another package publicly (Qt, say) names it for the
# consumers of the installed CMake package:
#   quelt_package_dependency(Qt6 COMPONENTS Widgets)
# It is found for the components whose targets link one of its targets
# (Qt6::...), and only for those.
#
# Each installed library is a component of the CMake package of its own
# name (find_package(Quelt COMPONENTS quelt vclqt40)), and is known as
# Quelt::NAME inside this build too, so a project that adds this one with
# add_subdirectory or FetchContent links the same names as one that finds
# the installed package.
#
# Install components: `Runtime` (libraries, packages, programs) and
# `Development` (headers, the library links, CMake and pkg-config files).

include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/QueltExports.cmake)

# Installed programs and libraries find the libraries beside each other
# wherever the prefix is moved to; but where the libraries go into a folder
# the loader searches anyway (the prefix /usr, as the Debian packages have
# it), a RUNPATH is of no use and Debian's policy asks for none, so there the
# build tree has a RUNPATH of its own and the install removes it.
file(RELATIVE_PATH QUELT_BIN_TO_LIB
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set(quelt_rpath_default ON)
if(CMAKE_INSTALL_FULL_LIBDIR IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
  set(quelt_rpath_default OFF)
endif()
option(QUELT_INSTALL_RPATH "Give the installed programs and libraries a RUNPATH to the installed libraries"
  ${quelt_rpath_default})
if(QUELT_INSTALL_RPATH)
  set(CMAKE_INSTALL_RPATH "$ORIGIN;$ORIGIN/${QUELT_BIN_TO_LIB}")
  if(NOT QUELT_BIN_TO_LIB STREQUAL "../lib")
    list(APPEND CMAKE_INSTALL_RPATH "$ORIGIN/../lib")
  endif()
  # The build tree links with the install RUNPATH too: rewriting a build
  # RUNPATH at install time would need it padded with empty entries, which
  # the loader reads as the current directory. The build tree keeps programs
  # in bin/ and libraries in lib/, which the same entries reach.
  set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
endif()

set(QUELT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quelt)
# The packages sit beside the class libraries: they are loaded by path, and a
# program that links one finds it where it finds the class library.
set(QUELT_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR})

# The layers and the unit's object files are compiled into the shared
# libraries, so a consumer of an installed library must not need them: their
# part of the link interface is kept to the build tree, and the library
# itself carries, for the installed tree, what they carried: the include
# folder, the generation and the language standard.
function(quelt_installed_interface target generation)
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    set(kept "")
    foreach(item IN LISTS interface)
      if(TARGET ${item})
        get_target_property(type ${item} TYPE)
        if(type STREQUAL "OBJECT_LIBRARY" OR type STREQUAL "INTERFACE_LIBRARY")
          get_target_property(imported ${item} IMPORTED)
          if(NOT imported)
            set(item "$<BUILD_INTERFACE:${item}>")
          endif()
        endif()
      endif()
      list(APPEND kept "${item}")
    endforeach()
    set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES "${kept}")
  endif()
  target_include_directories(${target} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_definitions(${target} INTERFACE $<INSTALL_INTERFACE:VCL_GENERATION=${generation}>)
  target_compile_features(${target} INTERFACE cxx_std_20)
endfunction()

# A shared library of the CMake package: its SONAME carries the project's
# major version, its development link goes with the headers, and it is a
# component of the package of its own name, with an export file of its own
# (Quelt-NAME-targets.cmake) that QueltConfig.cmake reads on request.
function(quelt_install_shared_library target destination generation)
  set_target_properties(${target} PROPERTIES
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  quelt_version_symbols(${target})
  add_library(Quelt::${target} ALIAS ${target})
  quelt_installed_interface(${target} ${generation})
  install(TARGETS ${target} EXPORT Quelt-${target}
    LIBRARY DESTINATION ${destination} COMPONENT Runtime NAMELINK_COMPONENT Development)
  set_property(GLOBAL APPEND PROPERTY QUELT_PACKAGE_COMPONENTS ${target})
endfunction()

function(quelt_install_library target)
  cmake_parse_arguments(ARG "" "GENERATION" "" ${ARGN})
  quelt_install_shared_library(${target} ${CMAKE_INSTALL_LIBDIR} ${ARG_GENERATION})
endfunction()

# A package is a shared library like the class libraries: a program that
# links it records its SONAME (libquelt.so.2), and the development link
# (libquelt.so) comes with the headers. The host loads a package by whatever
# path it is given, the versioned file or the link.
function(quelt_install_package target)
  cmake_parse_arguments(ARG "" "GENERATION" "" ${ARGN})
  quelt_install_shared_library(${target} ${QUELT_PACKAGE_DIR} ${ARG_GENERATION})
endfunction()

function(quelt_install_program target)
  add_executable(Quelt::${target} ALIAS ${target})
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
endfunction()

# Both generations' targets name the same header folders; each folder is
# installed once, file by file, so an install lists every header once and
# no folder twice.
function(quelt_install_headers folder)
  get_property(installed GLOBAL PROPERTY QUELT_INSTALLED_HEADER_FOLDERS)
  if(folder IN_LIST installed)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY QUELT_INSTALLED_HEADER_FOLDERS ${folder})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*.h)
  foreach(header IN LISTS headers)
    get_filename_component(subfolder ${header} DIRECTORY)
    install(FILES ${folder}/${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${subfolder} COMPONENT Development)
  endforeach()
endfunction()

# pkg-config files, written at install time from cmake/quelt.pc.in.
function(quelt_install_pkgconfig name)
  cmake_parse_arguments(ARG "" "DESCRIPTION;GENERATION" "LIBS;REQUIRES;CONFLICTS;CFLAGS" ${ARGN})
  set(PC_NAME ${name})
  set(PC_DESCRIPTION ${ARG_DESCRIPTION})
  list(JOIN ARG_LIBS " " PC_LIBS)
  list(JOIN ARG_REQUIRES ", " PC_REQUIRES)
  list(JOIN ARG_CONFLICTS ", " PC_CONFLICTS)
  # No -std: the program chooses its standard, and the headers refuse one
  # older than they need with a message.
  set(PC_CFLAGS "")
  if(ARG_GENERATION)
    set(PC_CFLAGS "-DVCL_GENERATION=${ARG_GENERATION}")
  endif()
  list(JOIN ARG_CFLAGS " " extra_flags)
  string(STRIP "${PC_CFLAGS} ${extra_flags}" PC_CFLAGS)
  # Relative to the file itself, so the prefix can move after installing.
  file(RELATIVE_PATH PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
  string(REGEX REPLACE "/$" "" PC_TO_PREFIX "${PC_TO_PREFIX}")
  set(file ${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/quelt.pc.in ${file} @ONLY)
  install(FILES ${file} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)
endfunction()

# Packages that QueltConfig.cmake finds for its consumers before it reads the
# targets of a component that links them.
function(quelt_package_dependency package)
  set_property(GLOBAL APPEND PROPERTY QUELT_PACKAGE_DEPENDENCIES ${package})
  list(JOIN ARGN " " arguments)
  set_property(GLOBAL PROPERTY QUELT_PACKAGE_DEPENDENCY_${package} "${arguments}")
endfunction()
