#!/usr/bin/env bash
# Times a full census of this machine by the native agent (every fact, the package list included)
# and checks that a census of an unchanged machine writes nothing.
#
#   bench/census/run.sh [runs]        (default 50 runs of each kind)
#
# Figures, each the median of the runs (wall clock, from the shell's microsecond clock):
#   baseline   start-up and exit of a trivial program (/bin/true), measured in the same run;
#   first      a census into an empty repository (the inventory file is written);
#   re-run     a census whose inventory file already holds the same facts (nothing is written);
# and beside each the mean CPU time of one run (user + system, as the kernel accounts it), which
# other work on the machine does not inflate.
# The goal: the re-run at most 20 ms median, and the inventory file left untouched by it.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-50}
build=${VARNOLT_BENCH_BUILD:-build-bench}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNOLT_TESTS=OFF -DVARNOLT_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target Dozuvezad >/dev/null
agent="$PWD/$build/apps/agent/Dozuvezad"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints the median wall-clock time of `runs` runs of the command and their mean CPU time (user +
# system), both in milliseconds. Called in a command substitution, so `times` counts these runs only.
median_ms() {
  local samples=() start end i
  for ((i = 0; i < runs; i++)); do
    [ -n "${BEFORE_EACH:-}" ] && eval "$BEFORE_EACH"
    start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1
    end=$EPOCHREALTIME
    samples+=("$(((${end/./} - ${start/./})))")
  done
  printf '%s\n' "${samples[@]}" | sort -n | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.2f", m / 1000 }'
  times >"$work/times" # the builtin in this shell: its children are exactly these runs
  printf ' %s\n' "$(children_cpu_ms "$(tail -n 1 "$work/times")" "$runs")"
}

# "0m0.123s 0m0.045s" (user and system time) divided by $2, in milliseconds.
children_cpu_ms() {
  awk -v l="$1" -v n="$2" 'BEGIN { split(l, t, " "); total = 0
    for (i in t) { split(t[i], p, "m"); sub("s", "", p[2]); total += p[1] * 60 + p[2] }
    printf "%.2f", total * 1000 / n }'
}

"$agent" "$work/warm" >/dev/null 2>&1 || true # page cache warm-up of the binary and the system files

read -r baseline baseline_cpu < <(median_ms /bin/true)

repository="$work/first"
BEFORE_EACH='rm -rf "$repository"; mkdir -p "$repository"'
read -r first first_cpu < <(median_ms "$agent" "$repository")
unset BEFORE_EACH

repository="$work/rerun"
mkdir -p "$repository"
"$agent" "$repository"
inventory=$(ls "$repository"/*.inv)
stamp_before=$(stat -c '%i %Y.%y' "$inventory")
listing_before=$(ls "$repository")
read -r rerun rerun_cpu < <(median_ms "$agent" "$repository")
stamp_after=$(stat -c '%i %Y.%y' "$inventory")
listing_after=$(ls "$repository")

untouched=yes
if [ "$stamp_before" != "$stamp_after" ] || [ "$listing_before" != "$listing_after" ]; then untouched=no; fi

echo "census of $(hostname), $runs runs each, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "  packages listed:          $(grep -c '^Package:' /var/lib/dpkg/status 2>/dev/null || echo 0) in the dpkg database"
echo "  baseline (/bin/true):     $baseline ms median, $baseline_cpu ms CPU"
echo "  first census:             $first ms median, $first_cpu ms CPU"
echo "  unchanged re-run:         $rerun ms median, $rerun_cpu ms CPU"
echo "  re-run over the baseline: $(awk -v r="$rerun" -v b="$baseline" 'BEGIN { printf "%.2f", r - b }') ms"
echo "  inventory left untouched by the re-runs: $untouched"
awk -v r="$rerun" 'BEGIN { exit !(r <= 20) }' && echo "  goal (re-run <= 20 ms median): met" || echo "  goal (re-run <= 20 ms median): missed"
[ "$untouched" = yes ]
