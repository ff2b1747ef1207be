#!/usr/bin/env bash
# Runs a command on an X display of its own (Xvfb), so that no other
# program's window takes its keyboard focus. Xvfb picks a free display
# number itself (-displayfd), so several of these may start at once.
set -uo pipefail
exec 3< <(exec Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>&1 >/dev/null 2>&1)
server=$!
trap 'kill "$server" 2>/dev/null' EXIT
read -r -t 20 number <&3 || { echo "Xvfb did not start" >&2; exit 1; }
exec 3<&-
DISPLAY=:$number "$@"
