set(VCL_PACKAGES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ElfDependencies.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Module.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackageInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackageLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackageTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Palette.cpp
)
