# quelt_add_forms(TARGET FORM... [GENERATION 4|3] [PACKAGES PATH...] [CLASSES NAME=TYPE:HEADER...])
#
# Compiles each form file (a .qfm the designer saved) into a header that
# TARGET includes as "STEM_form.h": a class T<FormName>Form derived from
# vcl::TForm with the form's text, a typed pointer to each named control and
# a pure virtual declaration of each handler the form's events name (see
# `formcompiler4 --help`). A change of a form file makes its header again,
# and so rebuilds what includes it. A form that would not load stops the
# build with its file and line.
#
# The form compiler of the generation (4 unless GENERATION says 3) loads the
# Quelt control's package of that generation when the build knows it as
# Quelt::quelt (Quelt::quelt-legacy), and knows its class; so too the
# data-aware box's package when the build knows Quelt::quelt-db
# (Quelt::quelt-db-legacy), and TQueltDBDataEntry. The data layer's
# components are known always (a form holding TSQLiteConnection or
# TSQLiteDataSet needs its program to link Quelt::vclsqlite40 or 30).
# PACKAGES and CLASSES add a package's classes of your own. Inside Quelt's own build the
# compiler is the one built; from the installed package it is the installed
# one.
#
# It reads the generations' table (_Quelt_forms_<number>_package,
# _db_package and _compiler), which QueltConfig.cmake and Quelt's own build set first.

function(quelt_add_forms target)
  cmake_parse_arguments(ARG "" "GENERATION" "PACKAGES;CLASSES" ${ARGN})
  if(NOT ARG_GENERATION)
    set(ARG_GENERATION 4)
  endif()
  set(package ${_Quelt_forms_${ARG_GENERATION}_package})
  set(compiler_name ${_Quelt_forms_${ARG_GENERATION}_compiler})
  if(NOT compiler_name)
    message(FATAL_ERROR "quelt_add_forms: there is no generation ${ARG_GENERATION} (4 or 3)")
  endif()
  if(NOT ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "quelt_add_forms: name the form files of ${target}")
  endif()
  set(depends "")
  if(TARGET ${compiler_name})
    set(compiler $<TARGET_FILE:${compiler_name}>)
    list(APPEND depends ${compiler_name})
  else()
    set(compiler ${_Quelt_bin_dir}/${compiler_name})
  endif()
  set(options "")
  if(TARGET Quelt::${package})
    list(APPEND options --package $<TARGET_FILE:Quelt::${package}>
      --class TQueltDataEntry=quelt::TQueltDataEntry:quelt/QueltDataEntry.h)
    list(APPEND depends $<TARGET_FILE:Quelt::${package}>)
  endif()
  # The data-aware box, for a program that asked for its package: it loads
  # after the control's package, which it stands on.
  set(db_package ${_Quelt_forms_${ARG_GENERATION}_db_package})
  if(db_package AND TARGET Quelt::${db_package})
    list(APPEND options --package $<TARGET_FILE:Quelt::${db_package}>
      --class TQueltDBDataEntry=quelt::TQueltDBDataEntry:quelt/QueltDBDataEntry.h)
    list(APPEND depends $<TARGET_FILE:Quelt::${db_package}>)
  endif()
  foreach(path IN LISTS ARG_PACKAGES)
    list(APPEND options --package ${path})
    list(APPEND depends ${path})
  endforeach()
  foreach(class IN LISTS ARG_CLASSES)
    list(APPEND options --class ${class})
  endforeach()
  # Each target its own folder: two targets may compile the same form for
  # different generations.
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_forms)
  file(MAKE_DIRECTORY ${out_dir})
  foreach(form IN LISTS ARG_UNPARSED_ARGUMENTS)
    get_filename_component(form_path ${form} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(form_dir ${form_path} DIRECTORY)
    get_filename_component(form_name ${form_path} NAME)
    get_filename_component(stem ${form_path} NAME_WE)
    set(header ${out_dir}/${stem}_form.h)
    # Run beside the form, so that the header and its messages name the
    # form file alone, not where this build found it.
    add_custom_command(OUTPUT ${header}
      COMMAND ${compiler} ${options} ${form_name} ${header}
      WORKING_DIRECTORY ${form_dir}
      DEPENDS ${form_path} ${depends}
      COMMENT "Compiling the form ${form_name}"
      VERBATIM)
    target_sources(${target} PRIVATE ${header})
  endforeach()
  target_include_directories(${target} PRIVATE ${out_dir})
endfunction()
