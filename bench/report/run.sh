#!/usr/bin/env bash
# Times the repository report on generated repositories of 10,000 and 100,000 inventory files
# against plainly reading the same files (cat of the folder) in the same run, and reports its peak
# memory (maximum resident set size).
#
#   bench/report/run.sh [counts...]         (default: 10000 100000)
#
# Each figure is the best of three runs with the files in the page cache (the first reading warms
# it), so both sides read from memory. The report writes the page, the CSV files and the JSON
# document at once. Goals: at most 3x the reading time; memory that grows with the number of
# distinct software titles, not with the number of files.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${VARNOLT_BENCH_BUILD:-build}
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(10000 100000)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target invreport report_sample_repository >/dev/null
report="$PWD/$build/apps/invreport/invreport"
generate="$PWD/$build/tests/report/report_sample_repository"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Best wall-clock seconds and largest peak memory (KiB) of three runs of the command.
measure() {
  local best="" peak=0 i
  for i in 1 2 3; do
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>&1
    read -r seconds kib <"$work/time"
    if [ -z "$best" ] || awk "BEGIN{exit !($seconds < $best)}"; then best=$seconds; fi
    [ "$kib" -gt "$peak" ] && peak=$kib
  done
  echo "$best $peak"
}

printf '%-9s %10s %10s %8s %12s %10s %12s\n' files cat_s report_s ratio report_MiB titles page_MiB
for count in "${counts[@]}"; do
  repo="$work/repo-$count"
  "$generate" "$repo" "$count"
  find "$repo" -name '*.inv' -print0 | xargs -0 cat >/dev/null # warm the page cache
  read -r cat_s _ < <(measure sh -c "find '$repo' -type f -print0 | xargs -0 cat")
  read -r report_s report_kib < <(measure "$report" --quiet --html "$work/report.html" --csv "$work/csv" \
    --json "$work/report.json" "$repo")
  titles=$(($(wc -l <"$work/csv/software.csv") - 1))
  page_mib=$(awk "BEGIN{printf \"%.1f\", $(stat -c %s "$work/report.html") / 1048576}")
  printf '%-9s %10s %10s %8s %12s %10s %12s\n' "$count" "$cat_s" "$report_s" \
    "$(awk "BEGIN{printf \"%.2f\", $report_s / ($cat_s > 0 ? $cat_s : 0.01)}")" \
    "$(awk "BEGIN{printf \"%.1f\", $report_kib / 1024}")" "$titles" "$page_mib"
  rm -rf "$repo" "$work/csv" "$work/report.html" "$work/report.json"
done
