#!/usr/bin/env bash
# Installs the Debian packages that the named groups need and this machine lacks.
# Usage: setup.sh GROUP...
set -euo pipefail

packages_of() {
    case $1 in
    # pkgconf gives the pkg-config that links a host with the installed library.
    build) echo g++ cmake ninja-build libboost-dev libboost-regex-dev libfmt-dev libspdlog-dev pkgconf ;;
    # locales has the sources from which the tests build a locale of ISO-8859-15.
    test) echo libgtest-dev libgmock-dev locales ;;
    clang) echo clang libclang-rt-dev llvm ;;
    lint) echo clang-format clang-tidy jq ;;
    bench) echo libbenchmark-dev libktoblzcheck1-dev ;;
    *) echo "setup.sh: unknown group $1" >&2 && return 2 ;;
    esac
}

wanted=""
for group in "$@"; do wanted+=" $(packages_of "$group")"; done

if ! command -v apt-get >/dev/null; then
    echo "This is no Debian system. The build needs its equivalents of:$wanted"
    exit 0
fi

missing=()
for package in $wanted; do
    status=$(dpkg-query --show --showformat='${db:Status-Status}' "$package" 2>/dev/null || true)
    [[ $status == installed ]] || missing+=("$package")
done
((${#missing[@]})) || exit 0

as_root=(env DEBIAN_FRONTEND=noninteractive)
if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
        echo "setup.sh: packages are missing; as root, run:" \
            "apt-get install --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    as_root=(sudo "${as_root[@]}")
fi
echo "Installing the missing packages: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -qq --yes --no-install-recommends "${missing[@]}"
