#!/usr/bin/env bash
# Runs the named fuzz targets, or all, side by side: FUZZ_JOBS at once, by default one for each core.
# Usage: fuzz.sh BUILD-FOLDER SECONDS [TARGET...]
#
# A target's folder in the build tree keeps its corpus for the next run, its log, and any input that
# failed; `fuzzer FILE` there runs that input again. Each line of fuzz/seeds/TARGET.tsv is one first
# input, with the escapes of printf.
set -euo pipefail
cd "$(dirname "$0")/.."

build=$1
seconds=$2
shift 2

fuzz() {
    local folder=$build/fuzz/$1 seeds=fuzz/seeds/$1.tsv count=0 line
    mkdir -p "$folder/corpus"
    [[ ! -f $seeds ]] || while IFS= read -r line; do
        count=$((count + 1))
        printf '%b' "$line" >"$folder/corpus/seed-$count"
    done <"$seeds"

    if "$folder/fuzzer" "$folder/corpus" -max_total_time="$seconds" -artifact_prefix="$folder/" \
        -max_len=4096 -len_control=0 -entropic_scale_per_exec_time=1 \
        -timeout=20 -malloc_limit_mb=64 >"$folder/log" 2>&1; then
        awk -v name="$1" '$2 == "DONE" {
            printf "%-12s %9d runs %6d edges\n", name, substr($1, 2), $4 }' "$folder/log"
    else
        printf '%s FAILED\n%s\n' "$1" "$(sed -En '/ERROR|runtime error|terminate/,$p' "$folder/log")"
        return 1
    fi
}
export -f fuzz
export build seconds

(($#)) || set -- "$build"/fuzz/*/fuzzer
basename -a "${@%/fuzzer}" | xargs -P "${FUZZ_JOBS:-$(nproc)}" -n 1 bash -c 'fuzz "$1"' fuzz
