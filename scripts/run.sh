#!/usr/bin/env bash
# Takes a census into ./repository and shows what was collected: sets the machine up, builds the
# agent and invdump, runs the agent on this machine with ./repository as output directory, then
# prints the inventory file (and the error log, when the census recorded failures).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target Censagent invdump

repository="$PWD/repository"
mkdir -p "$repository"
# A census of this machine: without VARNOLT_PROFILE the agent reads the host's own facts.
env -u VARNOLT_PROFILE build/apps/agent/Censagent "$repository"

# The agent names its files after the workstation; the newest one is this census's.
shopt -s nullglob
inventories=("$repository"/*.inv)
if [ "${#inventories[@]}" -eq 0 ]; then
  echo "run: the census left no inventory file in $repository" >&2
  exit 1
fi
inventory=$(ls -t "${inventories[@]}" | head -n 1)
build/apps/invdump/invdump "$inventory"
log="${inventory%.inv}.log"
if [ -f "$log" ]; then
  echo
  echo "Error log $log:"
  iconv -f WINDOWS-1252 -t UTF-8 "$log" | tr -d '\r'
fi
