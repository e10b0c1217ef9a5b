#!/usr/bin/env bash
# Holds the libraries against their exported headers: each header compiles alone, what the headers
# declare is exported, and nothing else is.
# Usage: check.sh BUILD-FOLDER...
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

folders=(include platform/*/include)
flags=("${folders[@]/#/-I}" "-I$1/generated/include" -Wall -Wextra -Wpedantic -Wconversion -Werror)

# compile_alone COMPILER-AND-OPTIONS... <HEADERS
compile_alone() {
    xargs -P "$(nproc)" -I{} "$@" "${flags[@]}" -fsyntax-only -include {} /dev/null
}

# The dependencies are precompiled, which keeps them out of the printed tree.
declared() {
    grep -rh '^#include' "${folders[@]}" | grep -v '<zelk/' | sort -u >"$work/dependencies.h"
    clang++ -std=c++20 -xc++-header "$work/dependencies.h" -o "$work/dependencies.pch"
    clang++ -std=c++20 "${flags[@]}" -include-pch "$work/dependencies.pch" -fsyntax-only \
        -Xclang -ast-dump=json -xc++ - <<<'#include <zelk/zelk.h>' |
        jq --raw-output --from-file tests/exports/declared.jq | c++filt | sort -u
}

# In the form of `declared`. Type information and vtables stand for their class, a thunk for its
# function. Names with two leading underscores are the toolchain's.
exported() {
    nm --dynamic --defined-only --format=just-symbols "$1"/lib/libzelk{util,plugin,basis}.so |
        grep -Ev '^(__|$)|:$' | c++filt | sed -E '
            s/^(non-)?virtual thunk to //
            /^(typeinfo|typeinfo name|vtable|VTT) for /!{ s/^/symbol /; b }
            s/^[a-zA-Z ]+ for ([^<]*::)?([^<]*).*/class \2/' | sort -u
}

find "${folders[@]}" -name '*.h' | compile_alone g++ -std=c++20 -xc++
grep -rl '^extern "C" {' "${folders[@]}" | compile_alone gcc -std=c99 -xc -Wno-pedantic

declared >"$work/declared"
for build in "$@"; do
    exported "$build" >"$work/exported"
    comm -23 "$work/declared" "$work/exported" | sed -n "s|^symbol |$build does not export |p"
    sed 's/^inline/symbol/' "$work/declared" | sort | comm -13 - "$work/exported" |
        sed "s|^|$build exports the undeclared |"
done | tee "$work/findings"
[[ ! -s $work/findings ]]
echo "interface: $(grep -c ^symbol "$work/declared") declared and exported, and nothing else"
