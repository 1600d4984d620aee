#!/usr/bin/env bash
# The program boots headless, loads the boot scene and then the lobby, and quits cleanly.
set -u
exe="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
out="$("$exe" --headless --frames 120 --data-dir "$data" 2>&1)"
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 0 ] || { echo "exit code $rc"; exit 1; }
boot=$(printf '%s\n' "$out" | grep -n 'loaded "Boot" (0)' | cut -d: -f1)
lobby=$(printf '%s\n' "$out" | grep -n 'loaded "Lobby" (1)' | cut -d: -f1)
[ -n "$boot" ] && [ -n "$lobby" ] && [ "$boot" -lt "$lobby" ] || { echo "Boot then Lobby not logged"; exit 1; }
"$exe" --frames x >/dev/null 2>&1 && { echo "a bad --frames value was accepted"; exit 1; }
"$exe" --version | grep -q '^Four Kitchens ' || { echo "no version line"; exit 1; }
exit 0
