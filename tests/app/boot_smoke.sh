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
# A second run finds the save files of the first; a torn save file falls back to its backup and says so.
[ -s "$data/savedata.json" ] && [ -s "$data/savedata.json.bak" ] || { echo "no save file after a run"; exit 1; }
"$exe" --headless --frames 30 --data-dir "$data" >/dev/null 2>&1 || { echo "second run failed"; exit 1; }
size=$(stat -c %s "$data/savedata.json")
truncate -s $((size / 2)) "$data/savedata.json"
out="$("$exe" --headless --frames 30 --data-dir "$data" 2>&1)" || { echo "run with a torn save file failed"; exit 1; }
printf '%s\n' "$out" | grep -q 'savedata.json was damaged or missing; loaded its backup' \
  || { echo "torn save file not reported"; exit 1; }
"$exe" --frames x >/dev/null 2>&1 && { echo "a bad --frames value was accepted"; exit 1; }
"$exe" --version | grep -q '^Four Kitchens ' || { echo "no version line"; exit 1; }
exit 0
