#!/usr/bin/env bash
# Usage: lint.sh BUILD-FOLDER [FILE...]   checks layout, includes and, with clang-tidy, the code
#        lint.sh --format                 mends the layout
set -euo pipefail
cd "$(dirname "$0")/.."

sources() {
    find . -name build -prune -o -type f \( -name '*.h' -o -name '*.c' -o -name '*.cpp' \) -printf '%P\n'
}

if [[ $1 == --format ]]; then
    sources | xargs clang-format -i
    exit
fi

build=$1
shift
files=${*:-$(sources)}
xargs clang-format --dry-run --Werror <<<"$files"
xargs awk -f scripts/floors.awk include/zelk/zelk.h <<<"$files"
tr ' ' '\n' <<<"$files" | sed -En '/^(tests|benchmarks|fuzz)\//d; /\.cpp$/p' |
    xargs --no-run-if-empty -P "$(nproc)" -n 1 clang-tidy --quiet -p "$build" 2>&1 |
    sed -E '/^[0-9]+ warnings? generated\.$/d'
echo "lint: clean"
