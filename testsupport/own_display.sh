#!/usr/bin/env bash
# Runs a command on an X display of its own (Xvfb, without a reset when
# its last client leaves): the suites' display, and a display that no other
# program's window shares, for tests that type through the keyboard focus.
set -uo pipefail
. "$(dirname "$0")/x_display.sh"
start_own_display || exit 1
trap 'kill "$display_pid" 2>/dev/null' EXIT
"$@"
