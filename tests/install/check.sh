#!/usr/bin/env bash
# Installs a build into a temporary prefix and uses it as a host's and a plug-in's author would.
# Usage: check.sh BUILD-FOLDER LIBDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset LD_LIBRARY_PATH ZELK_HOME

"$CMAKE" --install "$1" --prefix "$work/prefix" >/dev/null
lib=$work/prefix/$2

"$CMAKE" -S "$here/plugin" -B "$work/plugin" -Dzelk_DIR="$lib/cmake/zelk" \
    -DCMAKE_LIBRARY_OUTPUT_DIRECTORY="$lib/zelk/plugins" >/dev/null
"$CMAKE" --build "$work/plugin" >/dev/null

# The lines of the README: the flags serve C and C++ alike, and C++ names its standard.
[[ $(tail -c 1 "$lib/pkgconfig/zelk.pc") == "" ]]
read -ra flags < <(PKG_CONFIG_PATH=$lib/pkgconfig pkg-config --cflags --libs zelk)
"$CXX" -std=c++20 -Wall -Werror "$here/host.cpp" -o "$work/host" "${flags[@]}"
diff <("$work/host") <(printf '%s\n' A@2/3.1 610001001 "$(realpath -e "$lib/zelk")" 0 4 good)
"$CC" -Wall -Werror "$here/pruefe.c" -o "$work/pruefe" "${flags[@]}"
diff <("$work/pruefe") <(printf '%s\n' 0 0 "0 7")

# Usage: expect EXIT-CODE TEXT COMMAND...   runs the command with an empty environment
expect() {
    local output code=0
    output=$(env -i "${@:3}" 2>&1) || code=$?
    [[ $code == "$1" && $output == *"$2"* ]] && return
    printf '%s: expected %s and "%s", got %s and:\n%s\n' "${*:3}" "$1" "$2" "$code" "$output" >&2
    return 1
}

# The installation has the host but not the made-up form, until a copy of the examples adds it.
cp -r "$here/../../examples" "$work/examples"
cd "$work/examples"
expect 3 "Kein Plug-in" "$work/prefix/bin/zelk-pruefe" faelle/gueltig.fall
[[ ! -e $lib/zelk/printxml ]]

"$CMAKE" -S . -B build --fresh -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
"$CMAKE" --build build --parallel 4 >/dev/null
"$CMAKE" --install build >/dev/null

expect 1 "|9978|" build/zelk-minimal
for pruefe in build/zelk-pruefe "$work/prefix/bin/zelk-pruefe"; do
    expect 0 ": gültig" "$pruefe" faelle/gueltig.fall
    expect 1 "Fehler 9978" "$pruefe" faelle/fehlerhaft.fall
    # The plug-in built above offers paths for the example's sub-case and year too.
    expect 4 "imkerei, Fileversion: 2011.1.0.0" "$pruefe" --systemcheck
    expect 4 "2011_10.xml, Fileversion: 2011.1.0.0" "$pruefe" --systemcheck
    expect 4 "/plugins/libgood.so für Unterfallart 10 und Jahr 2011, denn Plug-in imkerei" \
        "$pruefe" --systemcheck
done

# A home folder of one's own holds the plug-in, and links to the libraries for the system check.
own=$work/home
mkdir -p "$own/plugins"
cp build/imkerei.so "$own/plugins"
expect 1 "keine der Kernbibliotheken" ZELK_HOME="$own" "$work/prefix/bin/zelk-pruefe" --systemcheck
for name in zelkbasis zelkplugin zelkutil; do
    ln -sf "$(realpath "$lib/zelk/lib$name.dylib")" "$own/lib$name.dylib"
done
expect 0 "imkerei, Fileversion: 2011.1.0.0" ZELK_HOME="$own" "$work/prefix/bin/zelk-pruefe" --systemcheck
expect 0 ": gültig" ZELK_HOME="$own" "$work/prefix/bin/zelk-pruefe" faelle/gueltig.fall
