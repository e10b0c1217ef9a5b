# Hidden visibility keeps the internals in, but not the templates and inline functions of the
# dependencies, which ask for default visibility themselves. This version script does. It takes
# their type information too: the runtime compares types by name, so a plug-in still catches and
# casts them.

set(ZELK_VERSION_SCRIPT ${ZELK_GENERATED_DIR}/exports.map)

# The patterns are mangled names, since a readable one may begin with a return type.
block()
    # A function or variable, a local static, its guard, type information, a vtable, a thunk.
    set(kinds _Z _ZZ _ZGVZ _ZT[ISV] _ZThn[0-9]_ _ZThn[0-9][0-9]_)
    # At the top of its namespace, or nested, with the qualifiers of a member function.
    set(nestings "" N N[KOR] NK[OR])
    set(namespaces S[abdiost] 9__gnu_cxx 5boost 3fmt 6spdlog)

    set(patterns _Zn[wa][jm]Pv* _Zd[la]PvS_*)  # placement new and delete
    foreach(kind IN LISTS kinds)
        foreach(nesting IN LISTS nestings)
            list(TRANSFORM namespaces PREPEND ${kind}${nesting} OUTPUT_VARIABLE prefixes)
            list(TRANSFORM prefixes APPEND *)
            list(APPEND patterns ${prefixes})
        endforeach()
    endforeach()
    file(CONFIGURE OUTPUT ${ZELK_VERSION_SCRIPT} CONTENT "{ local: @patterns@; };\n" @ONLY)
endblock()
