#!/usr/bin/env bash
# Quits from outside (the automation object's Quit: a logout, the tray) and
# the session's end (a close that cannot be refused) at the moments where
# they meet a dialog or work, in the real program under openbox. $2 names
# the case:
#   notice_nobody          a Quit while the start's notice (a file that is
#                          no catalog) is open, and nobody answers it: the
#                          notice ends as its OK, and the start fails as
#                          it does then (status 255)
#   exit_question_cancel   a Quit while the exit question is open: it stays,
#                          and its Abbrechen keeps the program running, the
#                          question not asked again
#   exit_question_ok       the same answered with Beenden: the program ends
#   quit_writes_once       a plain Quit replaces the settings file once
#   forced_during_options  the session ends while the options sheet is open
#   forced_during_fill     the session ends during the catalog window's fill
# Each run that ends must end with status 0 (the sanitized build ends with
# 23 on a finding), the settings saved and the catalog whole. The session's
# end is sent from inside the program, as the session manager's would come:
# gdb makes the main window's clock tick, in whatever loop runs, close it
# by force.
# Runs under dbus-run-session; starts its own X server and window manager.
set -euo pipefail
program=$1
case=$2
case $case in
notice_nobody | exit_question_cancel | exit_question_ok | quit_writes_once | forced_during_options | forced_during_fill) ;;
*) echo "unknown case: $case" >&2; exit 2 ;;
esac
export MEL_SESSION_WM=openbox
. "$(dirname "$0")/../../../testsupport/program_session.sh"

cds=20
[ "$case" = forced_during_fill ] && cds=20000
make_held_session_fixture "$program" "$cds"

# The waits are bounds for a hang only: under gdb and the sanitizers on a
# loaded machine, a start that passes may take minutes.
quit() {
    timeout 130 gdbus call --session --dest Melvora.Document --object-path /Melvora/Document \
        --timeout 120 --method Melvora.Document.Quit >/dev/null 2>&1
}
ended() { ! kill -0 "$1" 2>/dev/null; }
# How many times the settings file is replaced (renamed onto) from now on:
# the count is written to $home/replaced once the watcher is told to stop.
count_replacements() {
    python3 - "$settings" "$home/replaced" "$home/watching" <<'PY' &
import ctypes, os, select, signal, struct, sys
libc = ctypes.CDLL(None, use_errno=True)
fd = libc.inotify_init()
IN_MOVED_TO = 0x80
libc.inotify_add_watch(fd, os.path.dirname(sys.argv[1]).encode(), IN_MOVED_TO)
name = os.path.basename(sys.argv[1]).encode()
count, stop = 0, False
def on_term(*_):
    global stop
    stop = True
signal.signal(signal.SIGTERM, on_term)
open(sys.argv[3], "w").close()
while True:
    ready = select.select([fd], [], [], 0.1)[0]
    if ready:
        data = os.read(fd, 65536)
        at = 0
        while at < len(data):
            _, mask, _, length = struct.unpack_from("iIII", data, at)
            if data[at + 16:at + 16 + length].rstrip(b"\0") == name:
                count += 1
            at += 16 + length
    elif stop:
        break
open(sys.argv[2], "w").write(str(count))
PY
    watcher=$!
    session_pids+=("$watcher")
    wait_for 60 test -e "$home/watching" || fail "the settings' watcher did not start"
}

# The program ran to its end: status 0, no finding, settings saved.
expect_clean_end() { # the process to wait for
    if ! wait_for 180 ended "$1"; then
        fail "the program did not end; its windows: $(xdotool search --all --onlyvisible --pid "$pid" --name . getwindowname %@ 2>/dev/null | tr '\n' '|')$(tail -20 "$home/gdb.log" 2>/dev/null)"
    fi
    local status=0
    wait "$1" || status=$?
    pid=
    check_clean_end "$status" "$(tail -5 "$home/gdb.log" 2>/dev/null)"
}

start_plain() { # catalog
    "$program" "$1" 2>"$home/stderr" &
    pid=$!
    session_pids+=("$pid")
}
settled() {
    wait_for 180 window_shown '^Melvora 2001$' ||
        fail "the main window did not show$(tail -20 "$home/gdb.log" 2>/dev/null)"
    # The automation object answers from the program's loop: it has settled.
    program_answers || fail "the program did not answer"
}
question_shown() { window_shown '^Melvora$'; }
case $case in
notice_nobody)
    printf 'not a catalog\n' > "$home/Kein Katalog.mvk"
    start_plain "$home/Kein Katalog.mvk"
    # wx's notice of the failed opening, titled after the program.
    wait_for 180 window_shown '^Melvora 2001 Error$' ||
        fail "the start's notice did not show"
    quit || fail "the Quit was not answered"
    if ! wait_for 180 ended "$pid"; then
        fail "the Quit left the notice open: $(xdotool search --all --onlyvisible --pid "$pid" --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
    fi
    # Ended as its OK: the start that could not open its catalog fails, as
    # it does when the user answers the notice.
    status=0
    wait "$pid" || status=$?
    pid=
    check_quiet_stderr
    [ "$status" -eq 255 ] || fail "the program ended with status $status"
    echo "quits and the session's end ($case): ok"
    exit 0
    ;;
exit_question_cancel | exit_question_ok)
    sed -i -e 's/^AutoNewOpen=.*/&\nOnExit=dword:1/' "$settings"
    start_plain "$home/A.mvk"
    settled
    keys_to '^Melvora 2001$' alt+F4
    wait_for 60 question_shown || fail "the exit question did not show"
    # Its answer comes from the program's loop, the question's now.
    quit || fail "the Quit was not answered"
    # The Quit's first try, the one that ends what it ends, has run once the
    # next call is answered; later tries meet the same dialogs.
    program_answers || fail "the program did not answer"
    question_shown || fail "the Quit ended the exit question"
    if [ "$case" = exit_question_ok ]; then
        keys_to '^Melvora$' Return
        expect_clean_end "$pid"
    else
        keys_to '^Melvora$' Escape
        wait_for 60 bash -c "! xdotool search --all --onlyvisible --pid $pid --name '^Melvora\$' >/dev/null 2>&1" ||
            fail "the exit question stayed"
        program_answers || fail "the program did not answer"
        ! question_shown || fail "the exit question came back"
        ended "$pid" && fail "Abbrechen did not keep the program running"
        # A new Quit asks anew, and Beenden ends the program.
        quit || true
        wait_for 60 question_shown || fail "the next Quit did not ask"
        keys_to '^Melvora$' Return
        expect_clean_end "$pid"
    fi
    ;;
quit_writes_once)
    start_plain "$home/A.mvk"
    settled
    count_replacements
    quit || true
    expect_clean_end "$pid"
    kill "$watcher"
    wait "$watcher" || true
    [ "$(cat "$home/replaced")" = 1 ] || fail "the Quit replaced the settings file $(cat "$home/replaced") times"
    ;;
forced_during_options | forced_during_fill)
    # The session's end closes the main window by force; the window is
    # known from its clock's ticks (the first argument at the entry), and
    # the test waits for the first tick before it starts what the close
    # meets: on a quiet machine the fill's first pump can come before it.
    # The close comes at the first tick once the options sheet is made (in
    # the sheet's loop), or inside the fill's first pump. gdb leaves a file
    # at each step, so a failure says which did not happen. The clock's
    # breakpoint names the function's symbol, quoted: the sanitized build's
    # debug information knows no classes, and an unknown name would end
    # gdb's commands, and the program with them, before it starts.
    force="if \$frame == 0
shell touch '$home/unknown'
else
shell touch '$home/held'
call ((char (*)(void*, int)) 'wxWindowBase::Close(bool)')(\$frame, 1)
end"
    if [ "$case" = forced_during_options ]; then
        arm=COptionsSheet::COptionsSheet
        on_tick="if \$armed == 1
set \$armed = 2
$force
end"
        at_arm="set \$armed = 1
shell touch '$home/armed'"
    else
        arm=CCatalogView::PumpMessages
        on_tick=
        at_arm="if \$armed == 0
set \$armed = 2
shell touch '$home/armed'
$force
end"
    fi
    cat > "$home/gdb.cmd" <<EOF
set pagination off
set confirm off
set breakpoint pending on
starti
set \$armed = 0
set \$frame = 0
break *'CMainFrame::OnTimer(wxTimerEvent&)'
commands
silent
if \$frame == 0
set \$frame = \$rdi
shell touch '$home/ticked'
end
$on_tick
continue
end
break $arm
commands
silent
$at_arm
continue
end
continue
quit \$_exitcode
EOF
    start_under_gdb "$program"
    settled
    wait_for 180 test -e "$home/ticked" || fail "the main window's clock never ticked: the window was not known"
    if [ "$case" = forced_during_options ]; then
        menu_keys '^Melvora 2001$' alt+e o
        wait_for 180 test -e "$home/armed" || fail "the options sheet did not open"
    else
        keys_to '^Melvora 2001$' ctrl+d
        wait_for 180 test -e "$home/armed" || fail "the fill did not start"
    fi
    wait_for 180 bash -c "test -e '$home/held' || test -e '$home/unknown'" ||
        fail "the session's end was not sent: $(cat "$home/gdb.log")"
    [ ! -e "$home/unknown" ] || fail "the window was not known when the session ended"
    expect_clean_end "$gdb_pid"
    ;;
esac
check_catalog_whole "$home/A.mvk" "$cds"
echo "quits and the session's end ($case): ok"
