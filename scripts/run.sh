#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on its title screen.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
exec "$root/build/bin/harokazu"
