#!/usr/bin/env bash
# Installs what is missing, builds the program in build/ for the prefix /usr, and makes the Debian
# package with CPack: one harokazu3_<version>_<arch>.deb at the top of the checkout (an older one is
# replaced). Install it with `sudo apt-get install ./harokazu3_*.deb`.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="$root/build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target harokazu harokazu_audio harokazu_data harokazu_icons
rm -rf "$build/_CPack_Packages"
rm -f "$build"/harokazu3_*.deb "$root"/harokazu3_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=("$build"/harokazu3_*.deb)
mv "${deb[0]}" "$root/"
echo "$root/$(basename "${deb[0]}")"
