# zelk_stamp_version(<target> PRODUCT <version> FILE <version>)
#
# Stamps two versions of up to four numbers into a library or plug-in, where the version reader
# (<zelk/util/SharedLib.h>) finds them without running the file.
function(zelk_stamp_version target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PRODUCT;FILE" "")
    foreach(version IN ITEMS "${arg_PRODUCT}" "${arg_FILE}")
        if(NOT version MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
            message(FATAL_ERROR "zelk_stamp_version(${target}): \"${version}\" is no version")
        endif()
    endforeach()

    set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.cpp)
    file(CONFIGURE OUTPUT ${source} @ONLY CONTENT [=[
[[gnu::used, gnu::retain, gnu::section(".zelk_version")]]
static char const kVersionStamp[] = "@arg_PRODUCT@;@arg_FILE@";
]=])
    target_sources(${target} PRIVATE ${source})
endfunction()
