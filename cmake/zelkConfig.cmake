include(CMakeFindDependencyMacro)
find_dependency(Boost 1.74)

include(${CMAKE_CURRENT_LIST_DIR}/zelkTargets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ZelkStampVersion.cmake)
