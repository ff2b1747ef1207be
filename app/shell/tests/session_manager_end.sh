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
# Each ends with status 0 (the sanitized build ends with 23 on a finding),
# the settings saved and the program gone from the manager's list.
# Runs under dbus-run-session.
set -euo pipefail
program=$1
manager=$2
case=$3
export MEL_SESSION_WM=openbox
. "$(dirname "$0")/../../../testsupport/program_session.sh"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$home/sound.raw SDL_DISKAUDIOFILEIN=/dev/zero
export MELVORA_CD_DEVICES=$home/disc.cue
settings=$XDG_CONFIG_HOME/melvora/registry.conf
make_desktop_fixture "$program" 50
sed -i -e 's/^TipsAtStartUp=.*/TipsAtStartUp=dword:0/' -e 's/^AutoNewOpen=.*/&\nOnExit=dword:1/' "$settings"

# The manager reads its commands from a pipe the test holds open.
mkfifo "$home/manager.in"
"$manager" < "$home/manager.in" > "$home/manager.log" 2>&1 &
session_pids+=("$!")
exec 7> "$home/manager.in"
heard() { grep -qE "$1" "$home/manager.log"; }
to_manager() { echo "$1" >&7; }
wait_for 60 heard '^owned$' || fail "the session manager did not start: $(cat "$home/manager.log")"

export DESKTOP_AUTOSTART_ID=startup-$$
"$program" "$home/A.mvk" 2> "$home/stderr" &
pid=$!
wait_for 120 window_shown "Melvora 2001" || fail "the main window did not show"
# A query that comes before the start has finished is asked once it has.
wait_for 120 heard "^registered melvora startup-$$\$" ||
    fail "the program did not register: $(cat "$home/manager.log")"

notice_shown() { window_shown '^Melvora$'; }
open_options() {
    keys_to "Melvora 2001" alt+e o
    wait_for 60 window_shown '^Option' || fail "the options dialog did not show"
}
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
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "the program ended although the log-off was refused"
    window_shown "Melvora 2001" || fail "the main window went although the log-off was refused"
    kill -TERM "$pid" ;;
end_in_options) open_options; to_manager end ;;
stop_in_options) open_options; to_manager stop ;;
sigterm_in_options) open_options; kill -TERM "$pid" ;;
sighup_in_options) open_options; kill -HUP "$pid" ;;
*) fail "unknown case $case" ;;
esac

wait_for 120 ended || fail "the program did not end"
status=0
wait "$pid" || status=$?
pid=
check_clean_end "$status"
case $case in
query_allowed) wait_for 10 heard '^response 1 $' && [ "$(grep -c '^response 1 $' "$home/manager.log")" -eq 2 ] ||
    fail "the end was not answered: $(cat "$home/manager.log")" ;;
end_in_options) heard '^response 1 $' || fail "the end was not answered: $(cat "$home/manager.log")" ;;
stop_in_options) heard '^response' && fail "a stop was answered" ;;
esac
wait_for 10 heard '^unregistered /' || fail "the program did not unregister: $(cat "$home/manager.log")"
check_catalog_whole "$home/A.mvk" 50
echo "session manager end ($case): ok"
