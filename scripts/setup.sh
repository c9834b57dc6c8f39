#!/usr/bin/env bash
# Installs the Debian packages that a job needs. Safe to run again: what is installed is skipped.
#
#   scripts/setup.sh census   the census agent and invdump (scripts/run.sh)
#   scripts/setup.sh all      everything: the wizard, the tables, the Windows agent and its Wine
#                             tests, the launcher, the report, tests, benchmarks, fuzzing, packaging
#                             (scripts/test.sh; the default)
set -euo pipefail

layer=${1:-all}

census_packages=(
  build-essential cmake ninja-build pkg-config ccache
  nlohmann-json3-dev
  libcups2-dev hwdata
)
all_packages=(
  "${census_packages[@]}"
  qt6-base-dev libgl-dev
  libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
  wine wine64
  clang libclang-rt-14-dev
  libiniparser-dev
  xvfb xauth
  chromium time
  dpkg-dev file
)

# The census layer stays small (no recommended packages); the full layer keeps Debian's
# recommendations, which Wine's fonts and Qt's platform plugins come with.
install_options=()
case "$layer" in
  census) packages=("${census_packages[@]}"); install_options=(--no-install-recommends) ;;
  all) packages=("${all_packages[@]}") ;;
  *) echo "usage: scripts/setup.sh [census|all]" >&2; exit 2 ;;
esac

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup ($layer): installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${install_options[@]}" "${missing[@]}" >/dev/null
else
  echo "setup ($layer): all packages present"
fi
