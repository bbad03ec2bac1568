# Writes the example form's screenshot through the show command and checks
# its pixels.
#
#   cmake -DHOST=... -DPACKAGE=... -DFORM=... -DPICTURE=... -DCHECK=check_screenshot [-DPALETTE=dark]
#         -P CheckScreenshot.cmake
file(REMOVE ${PICTURE})
set(palette_options)
set(check_options)
if(PALETTE)
  set(palette_options --palette ${PALETTE})
  set(check_options --${PALETTE})
endif()
execute_process(COMMAND ${HOST} --package ${PACKAGE} show ${FORM} --screenshot ${PICTURE} ${palette_options}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "show ended with ${rc}:\n${err}")
endif()
if(NOT err MATCHES "screenshot written to ${PICTURE}")
  message(FATAL_ERROR "show did not say where the screenshot went:\n${err}")
endif()
execute_process(COMMAND ${CHECK} ${PICTURE} ${check_options} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshot's pixels are wrong")
endif()
