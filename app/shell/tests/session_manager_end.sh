#!/usr/bin/env bash
# The desktop's session manager (the test's own, on the private session bus)
# ends the session while the real program runs under openbox. The exit
# setting asks, so a query shows the close notice. $3 names the case:
#   query_allowed     a query, answered "Beenden" in the notice, then the end
#   query_refused     a query, answered with Abbrechen: the log-off is
#                     refused and the program runs on; a SIGTERM ends it
#   end_in_options    the end while the options dialog is open
#   stop_in_options   the manager's Stop while the options dialog is open
#   sigterm_in_options, sighup_in_options
#                     the signal while the options dialog is open, as a
#                     log-off without a session manager sends it
#   sigterm_in_print_setup, sighup_in_print_setup
#                     the same while the printer setup (a dialog GTK runs
#                     itself) is open
#   end_after_query_in_print_setup
#                     a query while the printer setup is open asks over it;
#                     the end that follows ends both
#   sigterm_in_cover_question
#                     the signal while the cover editor asks whether to save
#                     its layout's changes: the layout's file keeps its bytes
#   query_in_cover_question
#                     a query while the cover editor asks about its changes
#                     waits for that answer: one question at a time
#   end_in_query      the end while the query's own notice is open: the
#                     query is answered as allowed, not as refused
#   second_query      a second query while the first's question is open asks
#                     nothing more, and both get its answer
#   sigterm_twice     a second SIGTERM while the first one's close runs (gdb
#                     holds the close and sends it there) is the same end,
#                     not a kill
# Each ends with status 0 (the sanitized build ends with 23 on a finding),
# the settings saved and the program gone from the manager's list.
# Runs under dbus-run-session.
set -euo pipefail
program=$1
manager=$2
case=$3
export MEL_SESSION_WM=openbox
. "$(dirname "$0")/../../../testsupport/program_session.sh"
make_held_session_fixture "$program" 50
sed -i -e 's/^AutoNewOpen=.*/&\nOnExit=dword:1/' "$settings"

# The manager reads its commands from a pipe the test holds open.
mkfifo "$home/manager.in"
"$manager" < "$home/manager.in" > "$home/manager.log" 2>&1 &
session_pids+=("$!")
exec 7> "$home/manager.in"
heard() { grep -qE "$1" "$home/manager.log"; }
to_manager() { echo "$1" >&7; }
wait_for 60 heard '^owned$' || fail "the session manager did not start: $(cat "$home/manager.log")"

# The test's desktop has no system bus, which GTK's CUPS backend complains
# of: its printers are the file's alone, as where no printing system runs.
case $case in
*print_setup*)
    mkdir -p "$XDG_CONFIG_HOME/gtk-3.0"
    printf '[Settings]\ngtk-print-backends=file\n' > "$XDG_CONFIG_HOME/gtk-3.0/settings.ini" ;;
esac

export DESKTOP_AUTOSTART_ID=startup-$$
if [ "$case" = sigterm_twice ]; then
    # The second signal is sent while gdb holds the first one's close.
    write_send_script "kill -TERM \$(pgrep -f '^$program $home/A.mvk' | head -1)"
    { gdb_hold_commands "*'CMainFrame::RunCloseSteps(wxCloseEvent const&)'"
      printf 'handle SIGTERM nostop noprint pass\nrun\nquit $_exitcode\n'; } > "$home/gdb.cmd"
    start_under_gdb "$program"
else
    "$program" "$home/A.mvk" 2> "$home/stderr" &
    pid=$!
fi
wait_for 120 window_shown "Melvora 2001" || fail "the main window did not show"
# A query that comes before the start has finished is asked once it has.
wait_for 120 heard "^registered melvora startup-$$\$" ||
    fail "the program did not register: $(cat "$home/manager.log")"
# The start's steps are done (its menus among them, which the catalog's
# window sets anew) once the program answers a call from its loop.
program_answers || fail "the program did not answer"

notice_shown() { window_shown '^Melvora$'; }
open_options() {
    menu_keys "^Melvora 2001$" alt+e o
    wait_for 180 window_shown '^Option' || fail "the options dialog did not show"
}
# Datei > Druckereinrichtung: GTK's print dialog, modal over the main window.
print_setup_shown() { window_shown '^Druckereinrichtung$'; }
open_print_setup() {
    menu_keys "^Melvora 2001$" alt+d e
    wait_for 180 print_setup_shown || fail "the printer setup did not show"
}
# Extras > CD-Cover drucken, Ränder zeichnen (a change), then a new layout:
# the editor asks whether to save the changes.
cover_questions() { xdotool search --all --onlyvisible --pid "$pid" --name '^CD-Cover$' 2>/dev/null | wc -l; }
# The layout comes from a file of its own, $home/Cover.cly: a save of the
# changes would go into it.
layout=$home/Cover.cly
cp "$(dirname "$0")/../../../fuzz/corpus/cly/default.cly" "$layout"
cp "$layout" "$home/Cover.before"
open_cover_question() {
    menu_keys "^Melvora 2001$" alt+e d
    wait_for 180 window_shown '^CD-Cover$' || fail "the cover editor did not show"
    local before window
    before=$(xdotool search --all --onlyvisible --pid "$pid" --name . | sort)
    keys_to '^CD-Cover$' ctrl+o
    chooser() { xdotool search --all --onlyvisible --pid "$pid" --name . | sort | grep -vxF "$before" | head -1; }
    wait_for 60 chooser >/dev/null || fail "the cover editor's chooser did not show"
    window=$(chooser)
    timeout 60 xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+l type --delay 30 "$layout" ||
        fail "the path did not reach the chooser"
    for _ in $(seq 20); do
        xwininfo -id "$window" 2>/dev/null | grep -q IsViewable || break
        timeout 10 xdotool windowactivate --sync "$window" key --clearmodifiers Return 2>/dev/null || true
        wait_for 3 bash -c "! xwininfo -id $window 2>/dev/null | grep -q IsViewable" && break
    done
    ! xwininfo -id "$window" 2>/dev/null | grep -q IsViewable || fail "the cover editor's chooser stayed"
    # The editor is named after its layout's file from now on.
    wait_for 60 window_shown '^Cover' || fail "the cover editor did not open $layout"
    menu_keys '^Cover' alt+a r
    keys_to '^Cover' ctrl+n
    wait_for 60 bash -c '[ "$(xdotool search --all --onlyvisible --pid '"$pid"' --name "^CD-Cover\$" | wc -l)" -ge 1 ]' ||
        fail "the cover editor did not ask to save its changes"
}
notices() { xdotool search --all --onlyvisible --pid "$pid" --name '^Melvora$' 2>/dev/null | wc -l; }
ended() { ! kill -0 "$pid" 2>/dev/null; }

case $case in
query_allowed)
    to_manager query
    wait_for 60 notice_shown || fail "the query did not show the close notice"
    [ -z "${MEL_SESSION_SHOT_QUERY:-}" ] || import -window root "$MEL_SESSION_SHOT_QUERY"
    heard '^response' && fail "answered before the user did"
    keys_to '^Melvora$' Return
    wait_for 60 heard '^response 1 $' || fail "the query was not allowed: $(cat "$home/manager.log")"
    kill -0 "$pid" 2>/dev/null || fail "the program ended at the query"
    to_manager end ;;
query_refused)
    to_manager query
    wait_for 60 notice_shown || fail "the query did not show the close notice"
    keys_to '^Melvora$' Escape
    wait_for 60 heard '^response 0 .+' || fail "the query was not refused: $(cat "$home/manager.log")"
    to_manager cancel
    # The program has taken the cancel once it answers the next query.
    to_manager query
    wait_for 60 notice_shown || fail "the next query did not show the close notice"
    keys_to '^Melvora$' Escape
    wait_for 60 bash -c "[ \"\$(grep -c '^response 0 .' '$home/manager.log')\" -eq 2 ]" ||
        fail "the next query was not refused: $(cat "$home/manager.log")"
    kill -0 "$pid" 2>/dev/null || fail "the program ended although the log-off was refused"
    window_shown "Melvora 2001" || fail "the main window went although the log-off was refused"
    kill -TERM "$pid" ;;
end_in_options) open_options; to_manager end ;;
stop_in_options) open_options; to_manager stop ;;
sigterm_in_options) open_options; kill -TERM "$pid" ;;
sighup_in_options) open_options; kill -HUP "$pid" ;;
sigterm_in_print_setup) open_print_setup; kill -TERM "$pid" ;;
sighup_in_print_setup) open_print_setup; kill -HUP "$pid" ;;
end_after_query_in_print_setup)
    open_print_setup
    to_manager query
    wait_for 180 notice_shown || fail "the query did not show the close notice over the printer setup"
    to_manager end ;;
sigterm_in_cover_question)
    open_cover_question
    kill -TERM "$pid" ;;
query_in_cover_question)
    open_cover_question
    to_manager query
    wait_for 60 heard '^sent query' || fail "the manager did not send the query: $(cat "$home/manager.log")"
    for _ in 1 2; do program_answers || fail "the program did not answer"; done
    [ "$(cover_questions)" -eq 1 ] || fail "the query asked the cover editor's question again"
    heard '^response' && fail "the query was answered before the cover editor's question"
    # Nein: the changes go, the new layout comes; then the query asks its
    # own question.
    xdotool key --clearmodifiers alt+n || fail "the keys did not reach the question"
    wait_for 60 notice_shown || fail "the query did not ask once the cover editor's question was answered"
    keys_to '^Melvora$' Return
    wait_for 60 heard '^response 1 $' || fail "the query was not allowed: $(cat "$home/manager.log")"
    to_manager end ;;
end_in_query)
    to_manager query
    wait_for 60 notice_shown || fail "the query did not show the close notice"
    to_manager end ;;
second_query)
    to_manager query
    wait_for 60 notice_shown || fail "the query did not show the close notice"
    to_manager query
    # The second query has been taken once the bus has passed it on and the
    # program's loop has answered two calls after it (the query is handled
    # from the loop's next turn).
    wait_for 60 bash -c "[ \"\$(grep -c '^sent query' '$home/manager.log')\" -eq 2 ]" ||
        fail "the manager did not send the second query: $(cat "$home/manager.log")"
    for _ in 1 2; do program_answers || fail "the program did not answer"; done
    [ "$(notices)" -eq 1 ] || fail "$(notices) close notices for two queries"
    keys_to '^Melvora$' Return
    wait_for 60 bash -c "[ \"\$(grep -c '^response 1 \$' '$home/manager.log')\" -eq 2 ]" ||
        fail "both queries were not allowed: $(cat "$home/manager.log")"
    [ "$(notices)" -eq 0 ] || fail "the question came again"
    to_manager end ;;
sigterm_twice)
    open_options
    kill -TERM "$pid"
    wait_for 120 test -e "$home/sent" || fail "the second signal was not sent while the close ran: $(cat "$home/gdb.log")" ;;
*) fail "unknown case $case" ;;
esac

wait_for 120 ended || fail "the program did not end"
status=0
if [ "$case" = sigterm_twice ]; then
    wait "$gdb_pid" || status=$?
    grep -q '^Held:' "$home/gdb.log" || fail "the close was not held: $(cat "$home/gdb.log")"
else
    wait "$pid" || status=$?
fi
pid=
check_clean_end "$status"
case $case in
query_allowed) wait_for 10 heard '^response 1 $' && [ "$(grep -c '^response 1 $' "$home/manager.log")" -eq 2 ] ||
    fail "the end was not answered: $(cat "$home/manager.log")" ;;
end_in_options | end_after_query_in_print_setup) wait_for 10 heard '^response 1 $' ||
    fail "the end was not answered: $(cat "$home/manager.log")" ;;
end_in_query)
    wait_for 10 bash -c "[ \"\$(grep -c '^response 1 \$' '$home/manager.log')\" -eq 2 ]" ||
        fail "the query and the end were not both allowed: $(cat "$home/manager.log")"
    heard '^response 0' && fail "the query was refused although the program ended: $(cat "$home/manager.log")" ;;
second_query) wait_for 10 bash -c "[ \"\$(grep -c '^response 1 \$' '$home/manager.log')\" -eq 3 ]" ||
    fail "the end was not answered: $(cat "$home/manager.log")" ;;
sigterm_in_cover_question) cmp -s "$layout" "$home/Cover.before" ||
    fail "the layout was saved although nobody answered" ;;
query_in_cover_question) wait_for 10 bash -c "[ \"\$(grep -c '^response 1 \$' '$home/manager.log')\" -eq 2 ]" ||
    fail "the end was not answered: $(cat "$home/manager.log")" ;;
stop_in_options) heard '^response' && fail "a stop was answered" ;;
esac
wait_for 10 heard '^unregistered /' || fail "the program did not unregister: $(cat "$home/manager.log")"
check_catalog_whole "$home/A.mvk" 50
echo "session manager end ($case): ok"
