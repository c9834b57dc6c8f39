#!/usr/bin/env bash
# Takes a census of this machine into ./repository and shows what was collected: installs what the
# census needs, builds the agent and invdump, runs the agent with ./repository as its output folder,
# then prints a summary of the inventory file (and the error log, when the census recorded failures).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh census

# A build folder that scripts/test.sh made already holds everything: it is used as it is. A new one
# is configured for the census alone (no Qt, SQLite or Wine needed).
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNOLT_CENSUS_ONLY=ON >/dev/null
fi
echo "run: building the census agent and invdump"
if ! cmake --build build --target Censagent invdump >build/run-build.log 2>&1; then
  cat build/run-build.log >&2
  exit 1
fi

repository="$PWD/repository"
mkdir -p "$repository"
# A census of this machine: without VARNOLT_PROFILE the agent reads the host's own facts.
status=0
env -u VARNOLT_PROFILE build/apps/agent/Censagent "$repository" || status=$?

# The agent names its files after the workstation; the newest one is this census's.
shopt -s nullglob
inventories=("$repository"/*.inv)
if [ "${#inventories[@]}" -eq 0 ]; then
  echo "run: the census left no inventory file in $repository (exit code $status)" >&2
  exit 1
fi
inventory=$(ls -t "${inventories[@]}" | head -n 1)
echo
build/apps/invdump/invdump --summary "$inventory"
log="${inventory%.inv}.log"
if [ -f "$log" ]; then
  echo
  echo "Error log $log:"
  iconv -f WINDOWS-1252 -t UTF-8 "$log" | tr -d '\r'
fi
echo
echo "Every entry:     build/apps/invdump/invdump ${inventory#"$PWD"/}"
echo "As JSON:         build/apps/invdump/invdump --json ${inventory#"$PWD"/}"
