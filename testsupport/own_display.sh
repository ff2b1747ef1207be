#!/usr/bin/env bash
# Runs a command on an X display of its own, so that no other program's
# window takes its keyboard focus.
set -uo pipefail
. "$(dirname "$0")/x_display.sh"
start_own_display || exit 1
trap 'kill "$display_pid" 2>/dev/null' EXIT
"$@"
