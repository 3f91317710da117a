#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quillon beside a simulated unit.
# With --legacy it starts QuillonLegacy and a unit with the earlier memory layout.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
"$root/scripts/install-packages.sh"
"$root/scripts/build.sh" "$build"

program=quillon
unit_options=(--sample)
if [ "${1:-}" = "--legacy" ]; then
    program=quillon-legacy
    unit_options+=(--legacy)
fi
state=${XDG_STATE_HOME:-$HOME/.local/state}/quillon-unit
mkdir -p "$state"
link="$state/port"

coproc UNIT { exec "$build/tools/quillon-unit" "${unit_options[@]}" --link "$link" \
    --memory "$state/memory${1:+-legacy}.bin" < /dev/null; }
trap 'kill "$UNIT_PID" 2>/dev/null || true; wait "$UNIT_PID" 2>/dev/null || true' EXIT
read -r word port <&"${UNIT[0]}"
[ "$word" = PORT ] || { echo "the simulated unit did not start" >&2; exit 1; }

echo "Simulated unit ready. Type this port into the COM Port box and click Open:"
echo "    $port"
echo "Then click Log in; the unit's password is the default, 7095."
"$build/src/$program"
