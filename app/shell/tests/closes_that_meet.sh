#!/usr/bin/env bash
# Closes of the main window that meet another close or a command: the main
# window's close runs once, whatever else arrives meanwhile. The program runs
# under gdb, which holds it at the named moment until the second close or
# the command is on its way, so both land where they must every time. $2
# names the case:
#   close_twice_during_fill    the window manager's close twice, 0.2 s apart,
#                              while the catalog window's first fill runs
#   quit_and_close_during_fill the automation object's Quit and the window
#                              manager's close during the fill
#   close_twice_at_work        the close button again while the first close
#                              is at work (nothing else runs)
#   command_after_quit         a key command (Ctrl+D, the catalog window) that
#                              arrives once the Quit's close has begun
# Each must end with status 0 (the sanitized build ends with 23 on a
# finding), no box left open, the settings saved and the catalog whole.
# Runs under dbus-run-session; starts its own X server and window manager.
set -euo pipefail
program=$1
case=$2
case $case in
close_twice_during_fill | quit_and_close_during_fill | close_twice_at_work | command_after_quit) ;;
*) echo "unknown case: $case" >&2; exit 2 ;;
esac
export MEL_SESSION_WM=openbox
. "$(dirname "$0")/../../../testsupport/program_session.sh"

# A catalog large enough that its fill pumps many times.
cds=20000
make_held_session_fixture "$program" "$cds"

quit="(gdbus call --session --dest Melvora.Document --object-path /Melvora/Document"
quit+=" --method Melvora.Document.Quit >/dev/null 2>&1 &); sleep 0.3"
wm_close="xdotool windowactivate --sync \$(window 'Melvora 2001') key alt+F4"

# Where gdb holds the program, and what it sends from there. The held
# program answers nothing, so a Quit's answer is not waited for.
case $case in
close_twice_during_fill)
    hold=CCatalogView::PumpMessages
    send="$wm_close; sleep 0.2; xdotool key alt+F4" ;;
quit_and_close_during_fill)
    hold=CCatalogView::PumpMessages
    send="$quit; $wm_close" ;;
close_twice_at_work)
    hold=CMainFrame::PrepareClose
    send="$wm_close" ;;
command_after_quit)
    hold=CMelvoraApp::OnAutomationQuit
    send="xdotool windowactivate --sync \$(window 'Melvora 2001') key ctrl+d" ;;
esac

# The held program is let go once all is sent.
{
    gdb_hold_commands "$hold"
    echo run
    echo 'quit $_exitcode'
} > "$home/gdb.cmd"

status=0
start_under_gdb "$program"
write_send_script "$send"
wait_for 120 window_shown "Melvora 2001" || fail "the main window did not show"
# The automation object answers from the program's loop: it has settled.
gdbus call --session --dest Melvora.Document --object-path /Melvora/Document \
    --method org.freedesktop.DBus.Properties.Get Melvora.Document bVisible >/dev/null ||
    fail "the program did not answer"
case $case in
*_during_fill) keys_to "Melvora 2001" ctrl+d ;;
close_twice_at_work) keys_to "Melvora 2001" alt+F4 ;;
command_after_quit)
    gdbus call --session --dest Melvora.Document --object-path /Melvora/Document \
        --method Melvora.Document.Quit >/dev/null 2>&1 &
    ;;
esac
wait_for 120 test -e "$home/sent" || fail "nothing was sent: $(cat "$home/send.log" 2>/dev/null)"
if ! wait_for 120 bash -c "! kill -0 $gdb_pid 2>/dev/null"; then
    boxes=$(xdotool search --all --onlyvisible --pid "$pid" --name . getwindowname %@ 2>/dev/null | tr '\n' '|')
    fail "the program did not end; its windows: $boxes"
fi
wait "$gdb_pid" || status=$?
pid=
grep -q '^Held:' "$home/gdb.log" || fail "the program was never held at $hold: $(cat "$home/gdb.log")"
check_clean_end "$status" "$(tail -5 "$home/gdb.log")"
check_catalog_whole "$home/A.mvk" "$cds" # the disc in the drive may have come in as a new CD
echo "closes that meet ($case): ok"
