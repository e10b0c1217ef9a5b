# The manufacturer numbers behind the categories of <zelk/SecurityProvider.h>. The defaults are
# placeholders of the right form; whoever ships the library sets the real ones.

# zelk_hersteller_nummer(<name> <default> <description>)
#
# Makes the cache variable ZELK_HERSTELLER_<name>, a number with as many digits as its default.
# No two of these numbers may be the same.
function(zelk_hersteller_nummer name default description)
    set(variable ZELK_HERSTELLER_${name})
    set(${variable} ${default} CACHE STRING "${description}")
    set(number "${${variable}}")
    string(LENGTH ${default} digits)
    string(LENGTH "${number}" length)
    if(NOT number MATCHES "^[1-9][0-9]*$" OR NOT length EQUAL digits)
        message(FATAL_ERROR "${variable} must be a number of ${digits} digits, not \"${number}\"")
    endif()
    if(number IN_LIST zelk_hersteller_nummern)
        message(FATAL_ERROR "${variable} repeats the manufacturer number ${number}")
    endif()
    set(zelk_hersteller_nummern ${zelk_hersteller_nummern} ${number} PARENT_SCOPE)
endfunction()

zelk_hersteller_nummer(EXTERN 99990 "The manufacturer of the category Extern")
zelk_hersteller_nummer(EXTERN_EINSTELLIG 9 "The one-digit manufacturer of the category ExternKurz")
zelk_hersteller_nummer(EXTERN_DREISTELLIG 992 "The three-digit manufacturer of the category ExternKurz")
zelk_hersteller_nummer(VRZ_DREISTELLIG 993 "The three-digit manufacturer of the category Vrz")
zelk_hersteller_nummer(VRZ_FUENFSTELLIG 99993 "The five-digit manufacturer of the category Vrz")
zelk_hersteller_nummer(DATENANREICHERUNG 99995 "The manufacturer that only enriches data")
zelk_hersteller_nummer(VRZ_EINZELN 99996 "The manufacturer of the category VrzEinzeln")
set(ZELK_HERSTELLER_VRZ_GRUPPE "9994[0-9]" CACHE STRING
    "The regular expression that the manufacturers of the category VrzGruppe match as a whole")

configure_file(${PROJECT_SOURCE_DIR}/core/herstellernummern.h.in
    ${ZELK_GENERATED_DIR}/core/herstellernummern.h @ONLY)
