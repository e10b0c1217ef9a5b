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

read -ra flags < <(PKG_CONFIG_PATH=$lib/pkgconfig pkg-config --cflags --libs zelk)
"$CXX" "$here/host.cpp" -o "$work/host" "${flags[@]}"
diff <("$work/host") <(printf '%s\n' A@2/3.1 610001001 "$(realpath -e "$lib/zelk")" 0 4 good)
