# zelk_add_table(<name> SOURCE <file> COLUMNS <column>...)
#
# Turns a tab-separated UTF-8 file into the rows of a constant array of zelkbasis:
#
#     constexpr Zeile kZeilen[]{
#     #include "tables/<name>.inc"
#     };
#
# tools/tablegen.cpp describes the file and the columns. The columns stand here, not in the file,
# so that a replaced file meets the same rules.
function(zelk_add_table name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" SOURCE COLUMNS)
    cmake_path(ABSOLUTE_PATH arg_SOURCE)
    set(output ${ZELK_GENERATED_DIR}/tables/${name}.inc)
    file(MAKE_DIRECTORY ${ZELK_GENERATED_DIR}/tables)
    add_custom_command(OUTPUT ${output}
        COMMAND zelk-tablegen ${arg_SOURCE} ${output} ${arg_COLUMNS}
        DEPENDS zelk-tablegen ${arg_SOURCE}
        COMMENT "Generating the table ${name}"
        VERBATIM)
    add_custom_target(zelk_table_${name} DEPENDS ${output})
    set_target_properties(zelk_table_${name} PROPERTIES ZELK_COLUMNS "${arg_COLUMNS}")
    add_dependencies(zelkbasis_objects zelk_table_${name})
endfunction()
