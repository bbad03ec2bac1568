# A data-aware form shown by `show` from another folder than its own: its
# relative database name is the file beside the form, which opens, and none
# is made where the host runs.
#
#   cmake -DHOST=... -DPACKAGE=... -DDB_PACKAGE=... -DPYTHON=... -DFORM=... -DSCHEMA=... -DWORK=...
#         -P ShowDataForm.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/forms ${WORK}/elsewhere)
get_filename_component(form_name ${FORM} NAME)
configure_file(${FORM} ${WORK}/forms/${form_name} COPYONLY)
execute_process(COMMAND ${PYTHON} -c
    "import sqlite3, sys; db = sqlite3.connect(sys.argv[1]); db.executescript(open(sys.argv[2]).read()); db.commit()"
    ${WORK}/forms/orders.db ${SCHEMA} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the database was not made")
endif()
execute_process(COMMAND ${HOST} --package ${PACKAGE} --package ${DB_PACKAGE} show ../forms/${form_name}
                        --screenshot ${WORK}/shown.png
  WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "show ended with ${rc}:\n${out}\n${err}")
endif()
if(NOT EXISTS ${WORK}/shown.png OR EXISTS ${WORK}/elsewhere/orders.db)
  message(FATAL_ERROR "no picture, or a database made where the host ran:\n${err}")
endif()
