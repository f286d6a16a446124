#!/usr/bin/env bash
# Every program declared in scripts/required-programs.txt comes from a package that
# scripts/install-deps.sh installs on an empty Debian system (or from an essential or required
# package, which every Debian system has). The installed set is computed by apt's own resolver on an
# empty package status, so a package that only this machine happens to have does not count.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
list="$root/scripts/required-programs.txt"

mapfile -t packages < <("$root/scripts/install-deps.sh" --list)
simulation=$(apt-get -s -o Dir::State::status=/dev/null install --no-install-recommends "${packages[@]}" 2>&1) || {
    echo "$simulation" >&2
    echo "FAIL: apt-get could not simulate the install (run apt-get update first)" >&2
    exit 1
}
declare -A installed=()
while read -r word name _; do
    [ "$word" = Inst ] && installed[$name]=1
done <<<"$simulation"
[ ${#installed[@]} -gt 0 ] || { echo "FAIL: the simulated install lists no package" >&2; exit 1; }

# Essential and required packages are on every Debian system, including a minimal root.
# Read from dpkg's status for an installed package (apt-cache takes seconds a call on a
# busy machine), from apt's lists otherwise.
essential() {
    local fields
    fields=$(dpkg-query -W -f='${Essential} ${Priority}' "$1" 2>/dev/null) ||
        fields=$(apt-cache show --no-all-versions "$1" 2>/dev/null | sed -n 's/^Essential: //p; s/^Priority: //p' | tr '\n' ' ')
    [[ " $fields " == *" yes "* || " $fields " == *" required "* ]]
}

# The package that owns program $1 on this machine, looked up where Debian installs programs;
# through symbolic links (alternatives such as awk or c++) when the link itself is unowned.
owner() {
    local dir path
    for dir in /usr/bin /bin /usr/sbin /sbin; do
        path="$dir/$1"
        [ -e "$path" ] || continue
        dpkg -S "$path" 2>/dev/null | head -n1 | cut -d: -f1 && return 0
        dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -n1 | cut -d: -f1 && return 0
    done
    return 1
}

failures=0
while read -r program package _; do
    case "$program" in '' | '#'*) continue ;; esac
    if ! essential "$package" && [ -z "${installed[$package]:-}" ]; then
        echo "FAIL: $program: package $package is not installed by scripts/install-deps.sh"
        failures=$((failures + 1))
    fi
    if ! found=$(owner "$program"); then
        echo "FAIL: $program is not installed here (package $package)"
        failures=$((failures + 1))
        continue
    fi
    if ! essential "$found" && [ -z "${installed[$found]:-}" ]; then
        echo "FAIL: $program comes from package $found, which scripts/install-deps.sh does not install"
        failures=$((failures + 1))
    fi
done <"$list"
[ "$failures" -eq 0 ] || exit 1
echo "every declared program comes from an installed package"
