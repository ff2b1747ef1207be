#!/usr/bin/env bash
# Which catalog the next start opens, in the real program on a desktop
# (openbox) in a German session:
#   1. a start with a file that is no catalog: its notice answered, the start
#      fails (status 255); the next plain start opens the catalog of before,
#      without a notice;
#   2. that start saves its catalog under another name through "Katalog
#      speichern unter..." and GTK's file chooser: the next plain start opens
#      the copy.
# Each start that runs ends through the automation object's Quit with status
# 0, nothing on stderr from GTK's or wx's checks, the settings saved.
# Runs under dbus-run-session; starts its own X server and window manager.
set -euo pipefail
program=$1
export MEL_SESSION_WM=openbox LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
. "$(dirname "$0")/../../../testsupport/program_session.sh"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$home/sound.raw SDL_DISKAUDIOFILEIN=/dev/zero
export MELVORA_CD_DEVICES=$home/disc.cue
settings=$XDG_CONFIG_HOME/melvora/registry.conf

make_desktop_fixture "$program" 5
sed -i -e 's/^TipsAtStartUp=.*/TipsAtStartUp=dword:0/' \
    -e "s|^AutoNewOpen=.*|&\nLastDatabase=sz:$home/A.mvk|" "$settings"
printf 'kein Katalog\n' > "$home/Kaputt.mvk"

main="^Melvora 2001$"
# A window of the program other than the main window, named like $1.
other_window() {
    local window
    for window in $(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null); do
        [ "$window" != "$(find_window "$main")" ] && echo "$window" && return 0
    done
    return 1
}
# The program holds the catalog file $1 open.
holds_open() { find "/proc/$pid/fd" -lname "$1" 2>/dev/null | grep -q .; }
configured() { grep -qxF "LastDatabase=sz:$1" "$settings"; }
# A plain start, up with the catalog $1 open and nothing else shown.
start_with() {
    "$program" 2>> "$home/stderr" &
    pid=$!
    wait_for 60 window_shown "$main" || fail "the main window did not show"
    wait_for 60 program_answers || fail "the program did not answer"
    wait_for 30 holds_open "$1" || fail "the start did not open $1: $(ls -l "/proc/$pid/fd" | grep '\.mvk' || true)"
    for _ in $(seq 20); do
        other_window . >/dev/null && fail "a window besides the main one: $(xdotool getwindowname "$(other_window .)")"
        sleep 0.1
    done
}

# 1. The file that is no catalog, named on the command line.
"$program" "$home/Kaputt.mvk" 2>> "$home/stderr" &
pid=$!
wait_for 60 window_shown '^Melvora 2001 (Error|Fehler)$' || fail "the start's notice did not show"
notice=$(find_window '^Melvora 2001 (Error|Fehler)$')
timeout 30 xdotool windowactivate --sync "$notice" key Return || fail "the keys did not reach the notice"
wait_for 60 bash -c "! kill -0 $pid 2>/dev/null" || fail "the failed start did not end"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 255 ] || fail "the failed start ended with status $status"
configured "$home/A.mvk" || fail "the failed start changed the catalog: $(grep '^LastDatabase=' "$settings")"
start_with "$home/A.mvk"

# 2. Saved under another name: the program goes on in the copy.
menu_keys "$main" alt+d u
wait_for 30 other_window "Speichern" >/dev/null || fail "no file chooser"
chooser=$(other_window "Speichern")
timeout 60 xdotool windowactivate --sync "$chooser" key --clearmodifiers ctrl+a type --delay 30 "$home/Kopie.mvk" ||
    fail "the path did not reach the file chooser"
# GTK now and then lets a Return pass that comes while it completes the
# path; one more, sent while the chooser still holds the focus, takes it.
chooser_gone() { ! xwininfo -id "$chooser" 2>/dev/null | grep -q IsViewable; }
for _ in $(seq 20); do
    chooser_gone && break
    timeout 10 xdotool windowactivate --sync "$chooser" key --clearmodifiers Return 2>/dev/null || true
    wait_for 3 chooser_gone && break
done
chooser_gone || fail "the file chooser stayed"
wait_for 30 holds_open "$home/Kopie.mvk" || fail "the program did not go on in the copy"
quit_program
configured "$home/Kopie.mvk" || fail "the copy is not the configured catalog: $(grep '^LastDatabase=' "$settings")"
start_with "$home/Kopie.mvk"
holds_open "$home/A.mvk" && fail "the start opened the catalog of before the copy too"
quit_program
echo "catalog of the next start: ok"
