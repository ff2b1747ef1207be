#!/usr/bin/env bash
# The desktop quits the program (a logout, the tray's Quit: the automation
# object's Quit) at every moment of a start: as soon as the bus answers,
# before the main window is up; while the splash shows; while the AutoPlay
# question, the overdue-loans question or the tip of the day is open. Each
# start must end with status 0, its settings saved and nothing on stderr
# from the C library's, GTK's or wx's checks; each moment several times over,
# since the quit lands a little earlier or later each time.
# Runs under dbus-run-session and a display (ctest runs under xvfb-run).
set -euo pipefail
program=$1
rounds=${2:-2}
. "$(dirname "$0")/../../../testsupport/program_session.sh"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$home/sound.raw SDL_DISKAUDIOFILEIN=/dev/zero
# No accessibility bus: it only slows each start.
export NO_AT_BRIDGE=1
export MELVORA_CD_DEVICES=$home/disc.cue
settings=$XDG_CONFIG_HOME/melvora/registry.conf

fail() {
    echo "FAIL: $*" >&2
    [ -f "$home/stderr" ] && sed 's/^/  program: /' "$home/stderr" >&2
    exit 1
}
# Windows of this program only: other tests may show theirs on the display.
windows_named() { xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null || true; }
window_shown() { [ -n "$(windows_named "$1")" ]; }
# The main window and a question of the same title.
two_windows_named() { [ "$(windows_named "$1" | wc -l)" -ge 2 ]; }
quit() {
    gdbus call --session --dest Melvora.Document --object-path /Melvora/Document \
        --method Melvora.Document.Quit >/dev/null 2>&1
}

# A disc of one silent audio track, and a catalog with a CD lent out whose
# return date has passed.
head -c $((2352 * 75 * 4)) /dev/zero > "$home/disc.bin"
printf 'FILE "disc.bin" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n' > "$home/disc.cue"
cp "$(dirname "$program")/template.org" "$home/A.mvk"
python3 - "$home/A.mvk" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
# The catalog's own collation, close enough for filling it.
db.create_collation("GERMAN", lambda a, b: (a.lower() > b.lower()) - (a.lower() < b.lower()))
artist = db.execute("INSERT INTO Artist (szArtistName) VALUES ('Artist')").lastrowid
cd = db.execute("INSERT INTO CD (IDArtist, szTitel, cAnzahlLieder) VALUES (?, 'CD', 0)", (artist,)).lastrowid
db.execute("INSERT INTO VerlieheneCDs (IDCD, VerliehenAn, VerliehenAm, RueckgabeTermin) VALUES (?, 'Nachbar', '19990101', '20000101')", (cd,))
db.commit()
PY
cp "$home/A.mvk" "$home/lent.mvk"
python3 - "$home/A.mvk" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.create_collation("GERMAN", lambda a, b: (a.lower() > b.lower()) - (a.lower() < b.lower()))
db.execute("DELETE FROM VerlieheneCDs")
db.commit()
PY

# Settings of one start: no online archive, no update check, nothing asked
# unless the moment asks for it ($@: NAME=dword:N, replacing the default).
write_settings() {
    local -A values=([ShowSplashScreen]=dword:0 [TipsAtStartUp]=dword:0 [NoStandardPlayerDlg]=dword:1
        [AutoPlay]=dword:0 [AutoNewOpen]=dword:0 [AutoCheckNewVersion]=dword:0 [AutoCheckAnnouncement]=dword:0)
    local setting name
    for setting in "$@"; do values[${setting%%=*}]=${setting#*=}; done
    {
        echo '[HKEY_CURRENT_USER/SOFTWARE/Korvel/Melvora\ 2001]'
        for name in "${!values[@]}"; do echo "$name=${values[$name]}"; done
        echo '[HKEY_CURRENT_USER/SOFTWARE/Korvel/Melvora\ 2001/CDArchive/Archives]'
        echo 'Count=dword:0'
    } > "$settings"
}

# Starts the program on catalog $1, waits until `$2 ${@:3}` holds, quits it
# through the automation object at once and checks how it ended.
start_and_quit_when() {
    local catalog=$1 status=0
    shift
    rm -f "$XDG_DATA_HOME/applications/mimeapps.list" "$XDG_CONFIG_HOME/mimeapps.list"
    "$program" "$catalog" 2> "$home/stderr" &
    pid=$!
    wait_for 30 "$@" || fail "$* did not come"
    kill -0 "$pid" 2>/dev/null || fail "the program ended by itself"
    wait_for 10 quit || fail "Quit was not answered"
    wait_for 30 bash -c "! kill -0 $pid 2>/dev/null" || fail "Quit did not end the program (waited for $*)"
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status (quit when $* held)"
    check_quiet_stderr "quit when $* held"
    grep -q '^MainWindow=' "$settings" || fail "the main window's placement was not saved (quit when $* held)"
    grep -q '^LastDatabase=' "$settings" || fail "the settings were not saved (quit when $* held)"
}

for round in $(seq "$rounds"); do
    # As soon as the bus answers: the main window is not up yet, the start's
    # questions are still to come.
    write_settings 'TipsAtStartUp=dword:1' 'AutoPlay=dword:1' 'NoStandardPlayerDlg=dword:0'
    start_and_quit_when "$home/lent.mvk" true

    write_settings 'ShowSplashScreen=dword:1'
    start_and_quit_when "$home/A.mvk" window_shown "Melvora 2001"

    write_settings 'AutoPlay=dword:1' 'NoStandardPlayerDlg=dword:0' 'TipsAtStartUp=dword:1'
    start_and_quit_when "$home/A.mvk" two_windows_named "Melvora 2001"

    write_settings 'TipsAtStartUp=dword:1'
    start_and_quit_when "$home/lent.mvk" window_shown "Verleih-Manager"

    write_settings 'TipsAtStartUp=dword:1'
    start_and_quit_when "$home/A.mvk" window_shown "Tips & Tricks"
done
echo "quit during start: ok"
