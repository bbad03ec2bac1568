# The component unit QueltDataEntry: what both builds share, and the files
# that each build adds for the operations in which it differs.
set(QUELT_UNIT_SHARED_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Construction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataType.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RangeCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextAccess.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnitStartup.cpp
)
set(QUELT_UNIT_CURRENT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/current/Colouring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/current/IntegerPrefixScan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/current/NumberSanitisers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/current/RealPrefixScan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/current/TextAccessors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/current/UnitWork.cpp
)
set(QUELT_UNIT_LEGACY_SOURCES
  ${PROJECT_SOURCE_DIR}/legacy/NumberSanitisers.cpp
  ${PROJECT_SOURCE_DIR}/legacy/NumberValidators.cpp
  ${PROJECT_SOURCE_DIR}/legacy/TextAccessors.cpp
  ${PROJECT_SOURCE_DIR}/legacy/UnitWork.cpp
)
