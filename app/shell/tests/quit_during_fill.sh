#!/usr/bin/env bash
# A close that arrives while the catalog window's first fill lets events
# through: the fill must not have its document, view or window deleted
# under it. The program runs under gdb, which holds the fill at each of its
# pumps until the close has arrived, so the close lands inside the fill
# every time, however fast or loaded the machine. $2 names the close:
#   automation_quit       the automation object's Quit (a logout, the tray)
#   exit_command          Datei > Beenden, through its key Alt+F4 (no window
#                         manager, so the key reaches the program)
#   window_manager_close  the window manager's close of the main window
#   catalog_window_close  the window manager's close of the catalog window;
#                         the program goes on and is quit afterwards
#   session_end           the end of the desktop's session from its session
#                         manager (the test's own, $3), a close that cannot
#                         be refused
#   sigterm               a SIGTERM, as a log-off without session manager
# Each must end with status 0 (the sanitized build ends with 23 on a
# finding), the settings saved and the catalog whole.
# Runs under dbus-run-session.
set -euo pipefail
program=$1
close=$2
case $close in
automation_quit | exit_command) ;;
# A session ends on a desktop, with its window manager.
session_end) manager=$3; export MEL_SESSION_WM=openbox ;;
sigterm | window_manager_close | catalog_window_close) export MEL_SESSION_WM=openbox ;;
*) echo "unknown close: $close" >&2; exit 2 ;;
esac
. "$(dirname "$0")/../../../testsupport/program_session.sh"
# Without a window manager, a display of its own all the same: the keys go
# to the focus.
if [ -z "${MEL_SESSION_WM:-}" ]; then
    start_own_display 1280x1024 || fail "Xvfb did not start"
    session_pids+=("$display_pid")
fi

# A catalog large enough that its fill pumps many times.
cds=20000
make_held_session_fixture "$program" "$cds"

quit_by_automation() {
    gdbus call --session --dest Melvora.Document --object-path /Melvora/Document \
        --method Melvora.Document.Quit >/dev/null
}

# The close itself, sent while gdb holds the fill at its pumps.
case $close in
automation_quit)
    # The answer comes only once the program runs on.
    send="(gdbus call --session --dest Melvora.Document --object-path /Melvora/Document"
    send+=" --method Melvora.Document.Quit >/dev/null 2>&1 &); sleep 0.5" ;;
exit_command) send="xdotool windowfocus --sync \$(window 'Melvora 2001') key --clearmodifiers alt+F4" ;;
window_manager_close) send="xdotool windowactivate --sync \$(window 'Melvora 2001') key alt+F4" ;;
catalog_window_close) send="xdotool windowactivate --sync \$(window '^Katalog') key alt+F4" ;;
session_end)
    # The manager's end goes once the program has registered with it.
    send="for _ in \$(seq 300); do grep -q '^registered' '$home/manager.log' && break; sleep 0.1; done"
    send+="; echo end > '$home/manager.in'" ;;
sigterm) send="kill -TERM PROGRAM_PID" ;;
esac
if [ "$close" = session_end ]; then
    mkfifo "$home/manager.in"
    "$manager" < "$home/manager.in" > "$home/manager.log" 2>&1 &
    session_pids+=("$!")
    exec 7> "$home/manager.in"
    wait_for 30 grep -q '^owned$' "$home/manager.log" || fail "the session manager did not start"
fi

# gdb holds the fill at its pumps from the first until the close has come
# in, and shows where it came in: where a frame's close is handled or held
# back, the automation's Quit or the session's end. All are the program's
# own functions, so that gdb finds them wherever wx calls from. The signals
# of a log-off go on to the program, which takes them itself.
{
gdb_hold_commands CCatalogView::PumpMessages
cat <<EOF
handle SIGTERM SIGHUP nostop noprint pass
break CMainFrame::OnClose
break CCatalogFrameWnd::OnClose
break CMelvoraApp::OnAutomationQuit
break CEventPump::AfterPumps
break CMelvoraApp::EndWithoutRefusal
commands 2 3 4 5 6
silent
if \$state == 1
echo The close came in:\\n
bt
set \$state = 2
end
continue
end
run
quit \$_exitcode
EOF
} > "$home/gdb.cmd"

status=0
start_under_gdb "$program"
write_send_script "${send//PROGRAM_PID/$pid}"
wait_for 120 window_shown "Melvora 2001" || fail "the main window did not show"
keys_to "Melvora 2001" ctrl+d
wait_for 120 test -e "$home/sent" || fail "the close was not sent: $(cat "$home/send.log" 2>/dev/null)"
if [ "$close" = catalog_window_close ]; then
    wait_for 60 bash -c "! xdotool search --all --onlyvisible --pid $pid --name '^Katalog' >/dev/null 2>&1" ||
        fail "the catalog window did not close"
    kill -0 "$pid" 2>/dev/null || fail "the program ended with its catalog window"
    quit_by_automation || fail "Quit was not answered"
fi
wait_for 120 bash -c "! kill -0 $gdb_pid 2>/dev/null" || fail "the close did not end the program"
wait "$gdb_pid" || status=$?
pid=
awk '/^The close came in:/ { since = 1 } since && /CCatalogView::PumpMessages/ { found = 1 } END { exit !found }' \
    "$home/gdb.log" ||
    fail "the close did not come while the fill ran: $(cat "$home/gdb.log")"
check_clean_end "$status" "$(tail -5 "$home/gdb.log")"
if [ "$close" = session_end ]; then
    grep -q '^response 1 $' "$home/manager.log" || fail "the end was not answered: $(cat "$home/manager.log")"
fi
check_catalog_whole "$home/A.mvk" "$cds" # the disc in the drive may have come in as a new CD
echo "quit during the fill ($close): ok"
