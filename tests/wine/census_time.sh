#!/usr/bin/env bash
# Measures the Windows agent's census under Wine against Wine's own start-up (an empty Windows
# program built the same way, started the same way): median wall time of several runs each.
#   tests/wine/census_time.sh <build folder> [runs]
# Uses the build's Wine prefix (the Wine tests' fixture prepares it).
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-9}
agent="$build/win64/apps/agent/Dozuvezad.exe"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
x86_64-w64-mingw32-gcc -O2 -mwindows -static -o "$work/empty.exe" "$here/empty_program.c"
mkdir "$work/repository"

# Wall time of one run of the command, in milliseconds.
milliseconds() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }

wine "$work/empty.exe" >/dev/null 2>&1 # starts the prefix's server once, as a logged-on session has it
# The two kinds of runs take turns, so that a change in the machine's load weighs on both alike.
empty_times=() census_times=()
for _ in $(seq "$runs"); do
    empty_times+=("$(milliseconds wine "$work/empty.exe")")
    census_times+=("$(milliseconds wine "$agent" "Z:${work//\//\\}\\repository")")
done
empty=$(median "${empty_times[@]}")
census=$(median "${census_times[@]}")
echo "Wine start-up (empty program): $empty ms"
echo "Windows agent census:          $census ms"
echo "Census beyond start-up:        $(( census - empty )) ms (median of $runs runs each)"
