#!/usr/bin/env bash
# The real program under openbox is ended while something that runs a loop
# of its own, or holds the keyboard, is open; $3 names what ($open:$end):
#   grid_menu         the right-click menu of the player's track grid
#   tree_menu         the right-click menu of the catalog window's artist tree
#   bar_menu          the Datei menu of the main window's menu bar
#   chooser_question  GTK's question whether Katalog speichern unter... may
#                     replace a file that exists: nothing is replaced
#   held_options      the options dialog, whose end gdb makes a no-op: the
#                     watchdog ends the program at its bound
# and the end:
#   sigterm, sighup, sigint  the signals of a log-off
#   end               the session manager's EndSession
#   quit              the automation object's Quit (the tray, a script)
# Each ends with status 0 within seconds (held_options at the watchdog's
# bound, saying what held it), stderr otherwise quiet, everything the close
# writes in the settings, the end answered once and the catalog whole.
# $2 is the test's session manager. Runs under dbus-run-session.
set -euo pipefail
program=$1
manager=$2
open=${3%%:*}
end=${3#*:}
export MEL_SESSION_WM=openbox
. "$(dirname "$0")/../../../testsupport/program_session.sh"
make_held_session_fixture "$program" 50
cp "$home/A.mvk" "$home/B.mvk"
cp "$home/B.mvk" "$home/B.before"

mkfifo "$home/manager.in"
"$manager" < "$home/manager.in" > "$home/manager.log" 2>&1 &
session_pids+=("$!")
exec 7> "$home/manager.in"
heard() { grep -qE "$1" "$home/manager.log"; }
wait_for 60 heard '^owned$' || fail "the session manager did not start: $(cat "$home/manager.log")"

main="^Melvora 2001$"
export DESKTOP_AUTOSTART_ID=startup-$$
if [ "$open" = held_options ]; then
    # The options dialog's end does nothing: no close can end it.
    cat > "$home/gdb.cmd" <<'EOF'
set pagination off
set confirm off
set breakpoint pending on
handle SIGTERM SIGHUP SIGINT nostop noprint pass
break wxDialog::EndModal
commands
silent
return
continue
end
run
EOF
    gdb -q -batch -iex "set debuginfod enabled off" -x "$home/gdb.cmd" --args "$program" "$home/A.mvk" \
        > "$home/gdb.log" 2>> "$home/stderr" &
    gdb_pid=$!
    session_pids+=("$gdb_pid")
    started="pgrep -f '^$program $home/A.mvk' | head -1 | grep ."
    wait_for 180 bash -c "$started >/dev/null" || fail "the program did not start"
    pid=$(bash -c "$started")
else
    # A background job of a script starts with SIGINT ignored, which the
    # program keeps: the test's program gets the signals as from a desktop.
    env --default-signal=INT,HUP "$program" "$home/A.mvk" 2> "$home/stderr" &
    pid=$!
fi
wait_for 180 window_shown "$main" || fail "the main window did not show"
wait_for 180 heard "^registered melvora startup-$$\$" || fail "the program did not register"
program_answers || fail "the program did not answer"

# Opens the menu with $2 in the window $1 (keys, or a right click at x y)
# and leaves it open. The first click after the start now and then only
# brings the window forward, as it may for a hand: the click comes again.
open_menu() {
    local before window
    before=$(menu_popups)
    if [ "$2" != click ]; then
        keys_to "$1" "$2"
        wait_for 60 new_menu_popup "$before" >/dev/null || fail "the menu of \"$1\" did not open"
        return
    fi
    window=$(find_window "$1")
    for _ in $(seq 10); do
        # The pointer rests on the place first, as a hand's does.
        timeout 30 xdotool mousemove --window "$window" "$3" "$4" sleep 0.3 click 3 ||
            fail "the click did not reach \"$1\""
        wait_for 3 new_menu_popup "$before" >/dev/null && return
    done
    fail "the menu of \"$1\" did not open"
}
windows_of_program() { xdotool search --all --onlyvisible --pid "$pid" --name . 2>/dev/null | sort; }

case $open in
grid_menu) open_menu "$main" click 200 450 ;;
tree_menu)
    keys_to "$main" ctrl+d
    wait_for 60 window_shown '^Katalog' || fail "the catalog window did not show"
    program_answers || fail "the program did not answer"
    open_menu '^Katalog' click 60 120 ;;
bar_menu) open_menu "$main" alt+d ;;
chooser_question)
    menu_keys "$main" alt+d u
    # The chooser's title follows the desktop's language.
    chooser='Speichern|^Save'
    wait_for 60 window_shown "$chooser" || fail "no file chooser"
    before=$(windows_of_program)
    keys_to "$chooser" ctrl+a
    xdotool type --delay 30 "$home/B.mvk"
    question_shown() { [ "$(windows_of_program | grep -cvxF "$before")" -ge 1 ]; }
    for _ in $(seq 10); do
        question_shown && break
        keys_to "$chooser" Return
        wait_for 3 question_shown && break
    done
    question_shown || fail "GTK did not ask whether to replace B.mvk" ;;
held_options)
    menu_keys "$main" alt+e o
    wait_for 180 window_shown '^Option' || fail "the options dialog did not show" ;;
*) fail "unknown case $open" ;;
esac

started_end=$SECONDS
case $end in
sigterm) kill -TERM "$pid" ;;
sighup) kill -HUP "$pid" ;;
sigint) kill -INT "$pid" ;;
end) echo end >&7 ;;
quit) gdbus call --session --dest Melvora.Document --object-path /Melvora/Document \
    --method Melvora.Document.Quit >/dev/null || fail "Quit was not answered" ;;
*) fail "unknown end $end" ;;
esac

ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_for 60 ended || fail "the program did not end"
took=$((SECONDS - started_end))
status=0
if [ "$open" = held_options ]; then
    wait "$gdb_pid" || true
    grep -q "exited normally\|exited with code 00" "$home/gdb.log" || fail "the program did not end well: $(tail -3 "$home/gdb.log")"
    grep -qE "the session's end waited 15 s for the dialog \"Option(en|s)\"" "$home/stderr" ||
        fail "the watchdog did not say what held the end"
    # The watchdog's line is the one complaint this case expects.
    sed -i "/the session's end waited/d" "$home/stderr"
else
    wait "$pid" || status=$?
    [ "$took" -le 10 ] || fail "the end took $took s"
fi
pid=
check_clean_end "$status"
for key in MainToolbarState File1 Active ShowCDSignalWnd; do
    grep -q "^$key=" "$settings" || fail "the close did not write $key"
done
if [ "$end" = end ]; then
    wait_for 10 heard '^response' || fail "the end was not answered"
    [ "$(grep -c '^response' "$home/manager.log")" -eq 1 ] || fail "answered more than once: $(cat "$home/manager.log")"
fi
cmp -s "$home/B.mvk" "$home/B.before" || fail "B.mvk was replaced"
check_catalog_whole "$home/A.mvk" 50
echo "end with a loop open ($open, $end): ok in $took s"
