#!/usr/bin/env bash
# The real program, twice: a start with /Z is refused while the first one
# runs, a desktop open (/DDE file) hands its file to the first one, and the
# automation object's Quit closes the first one normally (settings written);
# nothing on stderr, the handed-over catalog's tab included. Runs under
# dbus-run-session and a display (ctest runs under xvfb-run).
set -euo pipefail
program=$1
. "$(dirname "$0")/../../../testsupport/program_session.sh"
# The tabs of two catalogs are laid out in order: no warning of an unplaced tab.
strict_tabs=1
first=
cleanup() {
    end_program "$first"
    rm -rf "$home"
}
trap cleanup EXIT
cp "$(dirname "$program")/template.org" "$home/A.mvk"
# No start-up question or tip waits for an answer.
printf '[HKEY_CURRENT_USER/SOFTWARE/Korvel/Melvora\\ 2001]\nNoStandardPlayerDlg=dword:1\nTipsAtStartUp=dword:0\n' \
    > "$XDG_CONFIG_HOME/melvora/registry.conf"
cp "$(dirname "$program")/template.org" "$home/B.mvk"

name_owned() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner Melvora.Document 2>/dev/null | grep -q true
}

"$program" "$home/A.mvk" 2>> "$home/stderr" &
first=$!
wait_for 30 test -S "$XDG_RUNTIME_DIR/melvora-2001/documents.sock" || fail "the first instance does not listen"
wait_for 30 name_owned || fail "the automation object has no bus name"

timeout 30 "$program" /z 2>> "$home/stderr" && status=0 || status=$?
[ "$status" -ne 124 ] || fail "a /Z start ran on while an instance runs"
kill -0 "$first" || fail "the first instance ended"

timeout 30 "$program" /DDE "$home/B.mvk" 2>> "$home/stderr" && status=0 || status=$?
[ "$status" -ne 124 ] || fail "the desktop open did not hand its file over"

holds_b() { ls -l "/proc/$first/fd" 2>/dev/null | grep -q "/B.mvk$"; }
wait_for 30 holds_b || fail "the handed-over catalog was not opened"
gdbus call --session --dest Melvora.Document --object-path /Melvora/Document \
    --method Melvora.Document.Quit >/dev/null || fail "Quit was not answered"
wait_for 30 bash -c "! kill -0 $first 2>/dev/null" || fail "Quit did not end the program"
first=

settings=$XDG_CONFIG_HOME/melvora/registry.conf
grep -q "A.mvk" "$settings" || fail "the settings were not written at exit"
grep -q "B.mvk" "$settings" || fail "the handed-over catalog was not opened"
check_quiet_stderr
echo "second instance: ok"
