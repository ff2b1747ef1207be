#!/usr/bin/env bash
# The automation object's Quit (a logout, the tray) while the import asks
# about a duplicate CD, under a window manager (openbox) on a display of its
# own, in the real program: the question ends, the import is rolled back (the
# Quit ends its notice, which asks nothing, as its OK: nobody is there to
# answer it), the wizard ends and the program ends: status 0 (the
# sanitized build ends with 23 on a finding), the settings saved, the catalog
# as it was and whole.
# Runs under dbus-run-session.
set -euo pipefail
program=$1
export MEL_SESSION_WM=openbox MEL_SESSION_SCREEN=1280x1024
. "$(dirname "$0")/../../../testsupport/program_session.sh"
. "$(dirname "$0")/import_session.sh"
write_xmcd_archive dup.tar 3 dup
start_with_import_wizard "$program"
type_into_wizard "$home/dup.tar"
turn_page "the type page" Return
turn_page "the last page" Return
keys_to "$wizard" Return # Fertig
wait_for 20 shown "^Doppelte CD gefunden" || fail "the duplicate was not asked about"

gdbus call --session --dest Melvora.Document --object-path /Melvora/Document \
    --method Melvora.Document.Quit >/dev/null 2>&1 &
wait_for 20 gone "^Doppelte CD gefunden" || fail "the Quit left the question open"
if ! wait_for 60 bash -c "! kill -0 $pid 2>/dev/null"; then
    fail "the program did not end; its windows: $(xdotool search --all --onlyvisible --pid "$pid" --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
fi
status=0
wait "$pid" || status=$?
pid=
check_clean_end "$status"
check_catalog_whole "$home/A.mvk" 0 exactly # the import was rolled back
echo "quit at the import's question: ok"
