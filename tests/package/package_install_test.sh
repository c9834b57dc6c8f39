#!/usr/bin/env bash
# Installs the build into a scratch prefix and builds the Debian package, unpacks it into a scratch
# root, and runs the installed programs from both: the wizard must find its installation folder in
# <prefix>/share/varnolt and prepare a repository from it.
set -euo pipefail
build=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"

fail() { echo "package_install: $*" >&2; exit 1; }

# Checks an installed tree under $1 (the prefix inside it).
check_installed_tree() {
  local prefix=$1
  for program in Censagent invdump ServerWizard invreport; do
    [ -x "$prefix/bin/$program" ] || fail "$prefix/bin/$program is missing"
    [ -s "$prefix/share/man/man1/$program.1" ] || fail "the manual page of $program is missing"
  done
  for file in Version.ini Language/French.ini Language/English.ini Dozuvezad/Dozuvezad.exe; do
    [ -s "$prefix/share/varnolt/$file" ] || fail "$prefix/share/varnolt/$file is missing"
  done
  "$prefix/bin/Censagent" --version | grep -q "2\.7\.0" || fail "Censagent --version does not give 2.7.0"
  "$prefix/bin/ServerWizard" --help >"$scratch/help.txt" || fail "ServerWizard --help failed"
  grep -q -- "--prepare" "$scratch/help.txt" || fail "ServerWizard --help does not list --prepare"
  local repository
  repository=$(mktemp -d "$scratch/repository.XXXXXX")
  "$prefix/bin/ServerWizard" --prepare "$repository" --yes >"$scratch/prepare.txt" 2>&1 ||
    { cat "$scratch/prepare.txt" >&2; fail "the installed ServerWizard could not prepare a repository"; }
  [ -s "$repository/Version.ini" ] || fail "the prepared repository has no Version.ini"
  [ -s "$repository/Dozuvezad.exe" ] || fail "the prepared repository has no agent"
  # The installed agent's census, shown by the installed invdump and invreport.
  local census
  census=$(mktemp -d "$scratch/census.XXXXXX")
  "$prefix/bin/Censagent" "$census" || fail "the installed Censagent failed"
  "$prefix/bin/invdump" --summary "$census" | grep -q "software list: " || fail "invdump shows no census"
  "$prefix/bin/invreport" --quiet --json "$scratch/report.json" "$census" || fail "invreport failed"
  [ -s "$scratch/report.json" ] || fail "invreport wrote no report"
}

# cmake --install into a prefix.
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
check_installed_tree "$scratch/prefix"

# The Debian package, unpacked.
(cd "$build" && cpack -G DEB -B "$scratch/deb" >/dev/null)
shopt -s nullglob
packages=("$scratch"/deb/varnolt-server_2.7.0_*.deb)
[ "${#packages[@]}" -eq 1 ] || fail "cpack built no varnolt-server_2.7.0 package"
package=${packages[0]}
dpkg-deb --info "$package" >"$scratch/info.txt"
grep -q "^ Depends: .*libc6" "$scratch/info.txt" || fail "the package's dependencies were not computed"
grep -q "^ Version: 2.7.0" "$scratch/info.txt" || fail "the package's version is not 2.7.0"
dpkg-deb -x "$package" "$scratch/root"
check_installed_tree "$scratch/root/usr"
echo "package_install: $(basename "$package") installs and runs"
