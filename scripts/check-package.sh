#!/usr/bin/env bash
# Builds the Debian package, validates its software-centre description and its menu entry, installs
# it, starts the installed program once from the menu entry's command as an ordinary user (offscreen:
# a start that reaches the title screen and ends), and removes the package again. Needs root.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deb="$(bash "$root/scripts/package.sh" | tail -n 1)"
echo "package: $deb"

work="$(mktemp -d)"
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/tree"
appstreamcli validate --no-net "$work"/tree/usr/share/metainfo/*.metainfo.xml
desktop-file-validate "$work/tree/usr/share/applications/harokazu3.desktop"

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb"
command="$(sed -n 's/^Exec=//p' /usr/share/applications/harokazu3.desktop)"
echo "menu command: $command"

# An ordinary user, with a home of its own: the records folder is that user's data folder.
home="$work/home"
mkdir -p "$home"
chown nobody "$home"
chmod 700 "$home"
setpriv --reuid=nobody --regid=nogroup --clear-groups \
  env -i HOME="$home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 \
  $command --check-start | tee "$work/start.log"
grep -q "title screen shown" "$work/start.log"
test -d "$home/.local/share/harokazu3"
# Nothing was written beside the installed program.
diff <(find /usr/lib/harokazu3 -mindepth 1 | sort) <(dpkg -L harokazu3 | grep '^/usr/lib/harokazu3/' | sort)

apt-get remove -y -qq harokazu3
test ! -e /usr/lib/harokazu3
test ! -e /usr/bin/harokazu3
test ! -e /usr/share/applications/harokazu3.desktop
echo "package installed, started and removed cleanly"
