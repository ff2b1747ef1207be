#!/usr/bin/env bash
# The real program started and ended as a desktop does it: with a disc image
# as its drive and a catalog; once while the tip of the day is open,
# once with the oscilloscope, level meter and analyser open and the catalog
# window's quick search answered. Each time the
# automation object's Quit (a logout, the tray's Quit) must end it with status
# 0, with its settings saved and nothing on stderr from GTK's or wx's checks.
# Runs under dbus-run-session and a display (ctest runs under xvfb-run).
set -euo pipefail
program=$1
. "$(dirname "$0")/../../../testsupport/program_session.sh"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$home/sound.raw SDL_DISKAUDIOFILEIN=/dev/zero
export MELVORA_CD_DEVICES=$home/disc.cue
settings=$XDG_CONFIG_HOME/melvora/registry.conf

# A disc of two silent audio tracks, and a catalog of 300 CDs: enough that
# the catalog window's lists fill in several steps. No online archive (the
# unknown disc's lookup would ask about it), no AutoPlay question; the tip
# of the day at start.
make_desktop_fixture "$program" 300

still_runs() { sleep 1; kill -0 "$pid" 2>/dev/null || fail "the program ended after $*"; }

# The catalog window's quick search, answered with OK and with Cancel: the
# lists fill again after each, and the program goes on.
catalog_window_dialogs() {
    keys_to "Melvora 2001" ctrl+d
    wait_for 30 window_shown "^Katalog" || fail "the catalog window did not show"
    for answer in Return Escape; do
        keys_to "^Katalog" ctrl+f
        wait_for 60 window_shown "Schnellsuche" || fail "the quick search did not show"
        keys_to "Schnellsuche" "$answer"
        still_runs "the quick search's $answer"
        # The X server's list of windows may miss it for a moment while the
        # quick search's window goes.
        wait_for 60 window_shown "^Katalog" || fail "the catalog window closed after the quick search's $answer"
    done
}

# Starts the program, waits for the window named $1, runs $2 (if given),
# quits it through the automation object and checks how it ended.
run_and_quit() {
    local waiting_for=$1 status=0
    "$program" "$home/A.mvk" 2> "$home/stderr" &
    pid=$!
    wait_for 30 window_shown "Melvora 2001" || fail "the main window did not show"
    wait_for 30 window_shown "$waiting_for" || fail "\"$waiting_for\" did not show"
    sleep 1 # the start's last steps
    kill -0 "$pid" 2>/dev/null || fail "the program ended by itself"
    [ -z "${2:-}" ] || "$2"
    gdbus call --session --dest Melvora.Document --object-path /Melvora/Document \
        --method Melvora.Document.Quit >/dev/null || fail "Quit was not answered"
    wait_for 30 bash -c "! kill -0 $pid 2>/dev/null" || fail "Quit did not end the program"
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    check_quiet_stderr
}

# The tip of the day is open when the desktop quits the program.
run_and_quit "Tips & Tricks"
grep -q '^MainWindow=' "$settings" || fail "the main window's placement was not saved"
grep -q '^TipsFilePos=' "$settings" || fail "the tip's position was not saved"

# The player's floating windows are open at the quit; they were opened at
# start because the last run left them open.
for flag in ShowCDSignalWnd ShowEqualizerWnd ShowFrequenzAnalyserWnd; do
    grep -q "^$flag=dword:0" "$settings" || fail "$flag was not saved at the last exit"
    sed -i -e "s/^$flag=.*/$flag=dword:1/" "$settings"
done
sed -i -e 's/^TipsAtStartUp=.*/TipsAtStartUp=dword:0/' "$settings"
run_and_quit "Frequency analyzer" catalog_window_dialogs
for flag in ShowCDSignalWnd ShowEqualizerWnd ShowFrequenzAnalyserWnd; do
    grep -q "^$flag=dword:1" "$settings" || fail "$flag was not kept as open"
done
echo "start and quit: ok"
