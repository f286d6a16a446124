#!/usr/bin/env bash
# Every program declared in scripts/required-programs.txt comes from a package that
# scripts/install-deps.sh installs on an empty Debian system (or from an essential package,
# which every Debian system has). The installed set is computed by apt's own resolver
# on an empty package status, so a package that only this machine happens to have does not
# count. apt and dpkg are asked once each for all programs: each start of them reads its
# whole database.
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

declare -A declared=() # program -> package
programs=()
while read -r program package _; do
    case "$program" in '' | '#'*) continue ;; esac
    declared[$program]=$package
    programs+=("$program")
done <"$list"

# The package that owns each program on this machine, looked up where Debian installs
# programs; through symbolic links (alternatives such as awk or c++) when the link itself is
# unowned.
declare -A owner=()
paths=()
for program in "${programs[@]}"; do
    for dir in /usr/bin /bin /usr/sbin /sbin; do
        [ -e "$dir/$program" ] && paths+=("$dir/$program" "$(readlink -f "$dir/$program")")
    done
done
declare -A ownerOfPath=()
while IFS= read -r line; do
    ownerOfPath[${line#*: }]=${line%%: *}
done < <(dpkg -S "${paths[@]}" 2>/dev/null | grep -v '^diversion' || true)
for program in "${programs[@]}"; do
    for dir in /usr/bin /bin /usr/sbin /sbin; do
        [ -e "$dir/$program" ] || continue
        found=${ownerOfPath[$dir/$program]:-${ownerOfPath[$(readlink -f "$dir/$program")]:-}}
        if [ -n "$found" ]; then
            owner[$program]=${found%%:*} # without an architecture qualifier
            break
        fi
    done
done

# Essential packages are on every Debian system. "Priority: required" ones are not: a minimal
# root (mmdebstrap --variant=apt, a container image) lacks mount, for one.
declare -A everywhere=()
name=""
while IFS= read -r line; do
    case "$line" in
    "Package: "*) name=${line#Package: } ;;
    "Essential: yes") everywhere[$name]=1 ;;
    esac
done < <(apt-cache show --no-all-versions "${declared[@]}" "${owner[@]}" 2>/dev/null)

failures=0
for program in "${programs[@]}"; do
    package=${declared[$program]}
    if [ -z "${everywhere[$package]:-}" ] && [ -z "${installed[$package]:-}" ]; then
        echo "FAIL: $program: package $package is not installed by scripts/install-deps.sh"
        failures=$((failures + 1))
    fi
    found=${owner[$program]:-}
    if [ -z "$found" ]; then
        echo "FAIL: $program is not installed here (package $package)"
        failures=$((failures + 1))
    elif [ -z "${everywhere[$found]:-}" ] && [ -z "${installed[$found]:-}" ]; then
        echo "FAIL: $program comes from package $found, which scripts/install-deps.sh does not install"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "every declared program comes from an installed package"
