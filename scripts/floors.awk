# Checks that includes run downwards only, and that zelk.h names every exported header.
# Usage: awk -f floors.awk include/zelk/zelk.h FILE...
#
# zelk.h lists the folders from the lowest floor up, each with its exported headers.

function complain(text) {
    print FILENAME ":" FNR ": " text
    failed = 1
}

# The floor of an exported header or of a path from the root; 0 for what stands beside the floors.
function floorOf(path) {
    if (path in floors) return floors[path]
    sub(/\/[^\/]*$/, "", path)
    return path in floors ? floors[path] : 0
}

BEGIN {
    # They need no library, so zelkplugin may use them.
    headerOnly["zelk/Unterfallart.h"]
    headerOnly["zelk/Veranlagungszeitraum.h"]
    headerOnly["zelk/exception/InvalidFormatException.h"]
    # The sources that may name each of these dependencies: the matcher throws the former
    # engine's error type where it reads a pattern.
    onlyIn["boost/regex"] = "core/Pattern.cpp"
    onlyIn["boost/xpressive"] = "core/Pattern.cpp core/pattern/Parser.cpp"
    onlyIn["spdlog/"] = "platform/util/Logger.cpp"
}

{ included = /^#include/ ? substr($2, 2, length($2) - 2) : "" }

NR == FNR {
    if (/^\/\/ [a-z\/]+: /) floors[substr($2, 1, length($2) - 1)] = ++top
    if (included) floors[included] = included in headerOnly ? floors["platform/plugin"] : top
    next
}

FNR == 1 {
    name = FILENAME
    exported = sub(/^(.*\/)?include\//, "", name)
    own = floorOf(name)
    if (exported && !own && name != "zelk/zelk.h") complain("zelk.h does not include this header")
}

own && included {
    if (floorOf(included) > own || included ~ /^(zelk\/zelk\.h|tests|examples|benchmarks|fuzz)/) {
        complain(included " lies on a higher floor")
    }
    if (included ~ /\.\.\//) complain(included " is no path from the root")
    if (exported && ($2 ~ /^"/ || included ~ /^fmt\//)) complain(included " is not for hosts")
    for (dependency in onlyIn) {
        if (index(included, dependency) == 1 &&
            !index(" " onlyIn[dependency] " ", " " FILENAME " ")) {
            complain(included " belongs in " onlyIn[dependency] " alone")
        }
    }
}

END { exit failed }
