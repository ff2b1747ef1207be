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

cds() { catalog_query "$home/A.mvk" "SELECT COUNT(*) FROM CD"; }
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
    # Away from the wizard's buttons, which would light up under it.
    xdotool mousemove 0 0
}
expect_progress_on_top() { # what happened before
    wait_for 20 shown "^Bitte warten" || fail "$1: no progress window"
    wait_for 10 topmost "^Bitte warten" ||
        fail "$1: the progress window is not on top: $(xprop -root _NET_CLIENT_LIST_STACKING)"
}
cancel_import() { # what happened before
    click_cancel
    wait_for 20 gone "^Bitte warten" || fail "$1: Cancel did not stop the import"
    [ "$(cds)" = 0 ] || fail "$1: the cancelled import left $(cds) CDs"
    answer_import_notice "$1" # that the import was cancelled
}

start_with_import_wizard "$program"
type_into_wizard "$home/discs.tar"
turn_page "the type page" Return
turn_page "the last page" Return
keys_to "$wizard" Return # Fertig
expect_progress_on_top "first Finish"
cancel_import "first Finish"

keys_to "$wizard" alt+f # Fertig again, in the same wizard
expect_progress_on_top "second Finish"
cancel_import "second Finish"

# Back to the file, the archive with a duplicate, and Finish.
turn_page "the type page" alt+z
turn_page "the file page" alt+z
keys_to "$wizard" ctrl+a
type_into_wizard "$home/dup.tar"
turn_page "the type page" alt+w
turn_page "the last page" alt+w
keys_to "$wizard" alt+f
wait_for 20 shown "^Doppelte CD gefunden" || fail "the duplicate was not asked about"
keys_to "^Doppelte CD gefunden" alt+n # Nein
wait_for 10 gone "^Doppelte CD gefunden" || fail "the duplicate question stayed"
expect_progress_on_top "duplicate answered No"
cancel_import "duplicate answered No"
check_quiet_stderr
echo "import progress on top: ok"
