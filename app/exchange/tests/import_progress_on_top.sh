#!/usr/bin/env bash
# The import's progress window under a window manager (openbox), on a
# display of its own: in the real program the wizard imports a large xmcd
# archive; whenever the import runs, its progress window is the topmost
# window and its Cancel, clicked with the mouse where the window shows,
# stops the import and leaves the catalog as it was. Checked on the first
# Finish, on a second Finish in the same wizard after a cancelled run, and
# after a duplicate question answered No.
# Runs under dbus-run-session; starts its own X server and window manager.
set -euo pipefail
program=$1
export MEL_SESSION_WM=openbox MEL_SESSION_SCREEN=1280x1024
. "$(dirname "$0")/../../../testsupport/program_session.sh"
. "$(dirname "$0")/import_session.sh"

# Archives of many discs; in dup.tar the import asks about the second.
write_xmcd_archive discs.tar 60000
write_xmcd_archive dup.tar 60000 dup

cds() { sqlite3 "$home/A.mvk" "SELECT COUNT(*) FROM CD"; }
# The window of that title is the topmost client of the window manager.
topmost() {
    local top
    top=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/.*, //')
    [ "$(printf '%d' "$top")" = "$(window "$1")" ]
}
# Clicks the progress window's Cancel where the screen shows it (at the
# foot of the window, in its middle).
click_cancel() {
    local info x y width height
    info=$(xwininfo -id "$(window "^Bitte warten")")
    x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
    width=$(awk '/Width:/ {print $NF}' <<<"$info")
    height=$(awk '/Height:/ {print $NF}' <<<"$info")
    xdotool mousemove $((x + width / 2)) $((y + height - 22)) click 1
}
expect_progress_on_top() { # what happened before
    wait_for 20 shown "^Bitte warten" || fail "$1: no progress window"
    sleep 1
    topmost "^Bitte warten" || fail "$1: the progress window is not on top: $(xprop -root _NET_CLIENT_LIST_STACKING)"
}
cancel_import() { # what happened before
    click_cancel
    wait_for 20 gone "^Bitte warten" || fail "$1: Cancel did not stop the import"
    [ "$(cds)" = 0 ] || fail "$1: the cancelled import left $(cds) CDs"
    answer_import_notice "$1" # that the import was cancelled
}

start_with_import_wizard "$program"
xdotool type --delay 2 "$home/discs.tar"
xdotool key Return
sleep 0.5
xdotool key Return
sleep 0.5
xdotool key Return # Fertig
expect_progress_on_top "first Finish"
cancel_import "first Finish"

xdotool key alt+f # Fertig again, in the same wizard
expect_progress_on_top "second Finish"
cancel_import "second Finish"

# Back to the file, the archive with a duplicate, and Finish.
xdotool key alt+z
sleep 0.5
xdotool key alt+z
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 2 "$home/dup.tar"
xdotool key alt+w # the type page
sleep 0.5
xdotool key alt+w # the last page
sleep 0.5
xdotool key alt+f
wait_for 20 shown "^Doppelte CD gefunden" || fail "the duplicate was not asked about"
xdotool key alt+n # Nein
wait_for 10 gone "^Doppelte CD gefunden" || fail "the duplicate question stayed"
expect_progress_on_top "duplicate answered No"
cancel_import "duplicate answered No"
echo "import progress on top: ok"
