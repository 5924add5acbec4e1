#!/usr/bin/env bash
# Installs the Debian package on this system with dpkg, checks the installed game and zentu-cli,
# and removes it again: the removal must leave none of the package's files behind. Needs root;
# CI runs it on a throwaway machine.
#
#   tests/package/install_cycle.sh build/tavik_<version>_<arch>.deb
set -euo pipefail
deb=$1
here=$(cd "$(dirname "$0")" && pwd)
name=$(dpkg-deb -f "$deb" Package)
mapfile -t files < <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print substr($6, 2) }')

# Whatever fails below, the system is left without the package.
trap 'dpkg --purge "$name" >/dev/null 2>&1 || true' EXIT
dpkg -i "$deb"

# The game where Debian puts games (root's PATH leaves /usr/games out), zentu-cli on the PATH.
[ "$(readlink -f /usr/games/tavik)" = /usr/lib/tavik/tavik ]
[ "$(command -v zentu-cli)" = /usr/bin/zentu-cli ]
column=$(cd / && zentu-cli choose 4453)
echo "zentu-cli choose 4453: $column"
[[ $column =~ ^[1-7]$ ]]
python3 "$here/package_test.py" --installed

dpkg -r "$name"
# Without maintainer scripts or conffiles, removing leaves not even dpkg's record to purge.
if dpkg-query -W "$name" >/dev/null 2>&1; then
  echo "dpkg still knows $name after dpkg -r: $(dpkg-query -W -f='${Status}' "$name")" >&2
  exit 1
fi
for file in "${files[@]}"; do
  if [ -e "$file" ] || [ -L "$file" ]; then
    echo "left behind after dpkg -r: $file" >&2
    exit 1
  fi
done
for folder in /usr/lib/tavik /usr/share/doc/tavik; do
  [ ! -e "$folder" ] || { echo "left behind after dpkg -r: $folder" >&2; exit 1; }
done
echo "$name: installed, ran and removed cleanly"
