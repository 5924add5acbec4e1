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

[ "$(command -v tavik)" = /usr/bin/tavik ]
[ "$(command -v zentu-cli)" = /usr/bin/zentu-cli ]
column=$(cd / && zentu-cli choose 4453)
echo "zentu-cli choose 4453: $column"
[[ $column =~ ^[1-7]$ ]]
python3 "$here/package_test.py" --installed

dpkg -r "$name"
if dpkg-query -W -f='${Status}\n' "$name" 2>/dev/null | grep -q 'ok installed'; then
  echo "$name is still installed" >&2
  exit 1
fi
for file in "${files[@]}"; do
  if [ -e "$file" ] || [ -L "$file" ]; then
    echo "left behind after dpkg -r: $file" >&2
    exit 1
  fi
done
[ ! -e /usr/lib/tavik ] || { echo "left behind after dpkg -r: /usr/lib/tavik" >&2; exit 1; }
# dpkg keeps the record of a removed package that has a postrm script (CPack's ldconfig call)
# until it is purged; there is nothing else to purge.
dpkg --purge "$name"
echo "$name: installed, ran and removed cleanly"
