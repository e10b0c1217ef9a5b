# How everything in this project is compiled, and what a library of the project is.

include(GenerateExportHeader)
include(GNUInstallDirs)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE Release)
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# The build tree has the shape of an installation, so the libraries find their home in both.
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(ZELK_BUILD_HOME ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/zelk)
set(ZELK_INSTALL_HOME ${CMAKE_INSTALL_LIBDIR}/zelk)
set(ZELK_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${ZELK_BUILD_HOME})

add_compile_options(-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion
    $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor> $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual>)
# GCC 12 reports an overlap that cannot happen in the concatenation of std::string.
add_compile_options($<$<COMPILE_LANG_AND_ID:CXX,GNU>:-Wno-restrict>)
if(ZELK_WERROR)
    add_compile_options(-Werror)
endif()
if(ZELK_SANITIZE)
    add_compile_options(-fsanitize=${ZELK_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${ZELK_SANITIZE})
endif()

# zelk_add_library(<name> HEADERS <folder> [SOURCES <file>...])
#
# Makes the shared library zelk<name> (alias zelk::<name>) from the object library
# zelk<name>_objects, with the macro ZELK<NAME>_EXPORT in <zelk/<name>/export.h>. The headers under
# <folder> are its interface; internal headers are included by their path from the project's root.
function(zelk_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" HEADERS SOURCES)
    set(library zelk${name})
    set(objects ${library}_objects)
    set(headers ${CMAKE_CURRENT_SOURCE_DIR}/${arg_HEADERS})

    add_library(${objects} OBJECT ${arg_SOURCES})
    target_include_directories(${objects}
        PUBLIC ${headers} ${ZELK_GENERATED_DIR}/include ${PROJECT_SOURCE_DIR}
        PRIVATE ${ZELK_GENERATED_DIR})
    target_compile_definitions(${objects} PRIVATE ${library}_EXPORTS)
    target_link_libraries(${objects} PUBLIC fmt::fmt)

    add_library(${library} SHARED)
    add_library(zelk::${name} ALIAS ${library})
    target_link_libraries(${library} PRIVATE $<BUILD_INTERFACE:${objects}>)
    target_include_directories(${library} INTERFACE
        $<BUILD_INTERFACE:${headers}> $<BUILD_INTERFACE:${ZELK_GENERATED_DIR}/include>)
    target_compile_features(${library} PUBLIC cxx_std_20)
    # Process-wide objects of one library refer to code of the others until the process ends.
    target_link_options(${library} PRIVATE LINKER:-z,nodelete)
    target_link_options(${library} PRIVATE LINKER:--version-script=${ZELK_VERSION_SCRIPT})
    set_target_properties(${library} PROPERTIES
        EXPORT_NAME ${name}
        LINK_DEPENDS ${ZELK_VERSION_SCRIPT}
        VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        INSTALL_RPATH $ORIGIN)
    zelk_stamp_version(${library} PRODUCT ${PROJECT_VERSION} FILE ${PROJECT_VERSION})

    set(export_header ${ZELK_GENERATED_DIR}/include/zelk/${name}/export.h)
    generate_export_header(${library} EXPORT_FILE_NAME ${export_header})

    install(TARGETS ${library} EXPORT zelk INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
    install(DIRECTORY ${headers}/ TYPE INCLUDE)
    install(FILES ${export_header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zelk/${name})
endfunction()
