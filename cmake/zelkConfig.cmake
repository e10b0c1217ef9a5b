include(CMakeFindDependencyMacro)
find_dependency(Boost 1.74)

include(${CMAKE_CURRENT_LIST_DIR}/zelkTargets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ZelkStampVersion.cmake)

# Where this installation looks for plug-ins and print templates unless it is told otherwise.
get_filename_component(zelk_HOME_DIR ${CMAKE_CURRENT_LIST_DIR}/../../zelk ABSOLUTE)
