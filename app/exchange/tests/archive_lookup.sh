#!/usr/bin/env bash
# The real program with a disc image as its only drive and a loopback CDDB
# archive that knows the disc: the automatic search of the new disc fills the
# current CD's form with the archive's artist, title and track names, which
# the player stores into the catalog when it closes. Then the search command
# finds it again, and the current CD is sent to the archive. An archive that
# cuts its answer short finds nothing: the player asks whether to postpone
# the search, and no text reaches the catalog. Last, quitting while a lookup
# waits for an archive that never answers ends the program at once.
# Runs under dbus-run-session; starts an X server of its own.
set -euo pipefail
program=$1
server_program=$2
. "$(dirname "$0")/../../../testsupport/program_session.sh"
pid=
server=
display_pid=
cleanup() {
    end_program "$pid"
    [ -n "$server" ] && { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; } || true
    [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT
# A display of its own: the question is answered by a key, which goes to the
# focus, and other tests' windows on a shared display would take it.
start_own_display 1280x1024 || fail "Xvfb did not start"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$home/sound.raw MELVORA_CD_DEVICES=$home/disc.cue
cp "$(dirname "$program")/template.org" "$home/A.mvk"

asked() { grep -q "$1" "$home/server.log" 2>/dev/null; }
catalog() { catalog_query "$home/A.mvk" "$1"; }
# Quits through the automation object; the program must end within $1
# seconds (default 30).
quit() {
    gdbus call --session --dest Melvora.Document --object-path /Melvora/Document \
        --method Melvora.Document.Quit >/dev/null || fail "Quit was not answered"
    wait_for "${1:-30}" bash -c "! kill -0 $pid 2>/dev/null" || fail "Quit did not end the program within ${1:-30} s"
    wait "$pid" || fail "the program ended with status $?"
    pid=
}

# A silent disc of three tracks: 4, 5 and 6 seconds.
head -c $(((4 + 5 + 6) * 75 * 2352)) /dev/zero > "$home/disc.bin"
printf 'FILE "disc.bin" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n  TRACK 03 AUDIO\n    INDEX 01 00:09:00\n' \
    > "$home/disc.cue"

# The archive's entry for it: the offsets behind the 2 s lead-in.
cat > "$home/entry.xmcd" <<'ENTRY'
# xmcd
#
# Track frame offsets:
#	150
#	450
#	825
#
# Disc length: 17 seconds
#
# Revision: 0
#
DISCID=auto
DTITLE=Kraan / Wiederhören
DYEAR=1977
DGENRE=Krautrock
TTITLE0=Vollmond
TTITLE1=Rendezvous
TTITLE2=Yaqui
EXTD=
EXTT0=
EXTT1=
EXTT2=
PLAYORDER=
ENTRY
"$server_program" http rock "$home/entry.xmcd" "$home/server.log" > "$home/port" &
server=$!
wait_for 10 test -s "$home/port" || fail "the archive did not start"
port=$(cat "$home/port")

# The archive list holds only the loopback archive; no start-up window waits.
write_settings() {
    cat > "$XDG_CONFIG_HOME/melvora/registry.conf" <<CONF
[HKEY_CURRENT_USER/SOFTWARE/Korvel/Melvora\\ 2001]
ShowSplashScreen=dword:0
TipsAtStartUp=dword:0
NoStandardPlayerDlg=dword:1
[HKEY_CURRENT_USER/SOFTWARE/Korvel/Melvora\\ 2001/CDArchive]
TakeOverFields=dword:1
ProxyMode=dword:0
[HKEY_CURRENT_USER/SOFTWARE/Korvel/Melvora\\ 2001/CDArchive/Archives]
Count=dword:1
[HKEY_CURRENT_USER/SOFTWARE/Korvel/Melvora\\ 2001/CDArchive/Archives/0]
Type=dword:3
Source=sz:127.0.0.1
Active=dword:1
Automatic=dword:1
Port=dword:$1
Timeout=dword:$2
CONF
}
write_settings "$port" 5

"$program" "$home/A.mvk" 2>> "$home/stderr" &
pid=$!
wait_for 30 asked "cddb read rock" || fail "the new disc was not looked up in the archive"
sleep 2 # the form is filled on the GUI thread after the answer
if [ -n "${ARCHIVE_SCREENSHOT:-}" ] && command -v import >/dev/null; then
    import -window root "$ARCHIVE_SCREENSHOT" || true
fi
quit

[ "$(catalog "SELECT szArtistName FROM Artist JOIN CD USING (IDArtist)")" = "Kraan" ] ||
    fail "the archive's artist did not reach the form"
[ "$(catalog "SELECT szTitel FROM CD")" = "Wiederhören" ] || fail "the archive's title did not reach the form"
# (The sqlite3 tool lacks the catalog's collation, so the rows come in the
# order they were written, which is the track order.)
[ "$(catalog "SELECT group_concat(szTitel, '|') FROM Lied")" = "Vollmond|Rendezvous|Yaqui" ] ||
    fail "the archive's track names did not reach the form"
[ "$(catalog "SELECT group_concat(dwLaenge, '|') FROM Lied")" = "4000|5000|6000" ] ||
    fail "the disc's times were not kept"

# An archive that resets the connection inside the entry: no connection, so
# the player offers to postpone the search (Yes, the dialog's default), and
# the catalog gets none of the archive's texts.
kill "$server"
wait "$server" 2>/dev/null || true
"$server_program" http rock "$home/entry.xmcd" "$home/cut.log" reset > "$home/cut.port" &
server=$!
wait_for 10 test -s "$home/cut.port" || fail "the cutting archive did not start"
write_settings "$(cat "$home/cut.port")" 5
cp "$(dirname "$program")/template.org" "$home/C.mvk"
"$program" "$home/C.mvk" 2>> "$home/stderr" &
pid=$!
wait_for 30 grep -q "cddb read rock" "$home/cut.log" || fail "the new disc was not looked up in the cutting archive"
# The question shows as a second window of the program.
windows() { xdotool search --all --onlyvisible --pid "$pid" --name "^Melvora 2001$" 2>/dev/null | sort -n || true; }
question_shown() { [ "$(windows | wc -l)" -ge 2 ]; }
search_postponed() { [ "$(catalog_of C.mvk "SELECT Q_lAction FROM Queue")" = 2 ]; }
catalog_of() { catalog_query "$home/$1" "$2"; }
wait_for 30 question_shown || fail "no question after the answer that was cut short"
timeout 10 xdotool windowfocus --sync "$(windows | tail -1)" key --clearmodifiers Return ||
    fail "the question did not take the key"
wait_for 10 search_postponed || fail "the search was not postponed"
quit
[ "$(catalog_of C.mvk "SELECT COUNT(*) FROM Artist WHERE szArtistName = 'Kraan' COLLATE BINARY")" = 0 ] ||
    fail "the archive's artist reached the catalog from an answer cut short"
[ "$(catalog_of C.mvk "SELECT COUNT(*) FROM Lied
        WHERE szTitel COLLATE BINARY IN ('Vollmond', 'Rendezvous', 'Yaqui')")" = 0 ] ||
    fail "the archive's track names reached the catalog from an answer cut short"

# An archive that takes the connection and never answers, with a time limit
# far beyond the test's: the lookup of the new disc waits for it in its wait
# window, and quitting meanwhile does not. The bound is generous for a loaded
# machine and the sanitized build; a quit that waits for the archive or for
# the program's loop to go idle exceeds it.
kill "$server"
wait "$server" 2>/dev/null || true
"$server_program" http rock "$home/entry.xmcd" "$home/silent.log" silent > "$home/silent.port" &
server=$!
wait_for 10 test -s "$home/silent.port" || fail "the silent archive did not start"
write_settings "$(cat "$home/silent.port")" 3600
cp "$(dirname "$program")/template.org" "$home/B.mvk"
"$program" "$home/B.mvk" 2>> "$home/stderr" &
pid=$!
wait_for 30 grep -q "(connection)" "$home/silent.log" || fail "the new disc was not looked up in the silent archive"
wait_for 30 window_shown "^CD-Archiv$" || fail "no wait window for the silent archive"
quit 10
check_quiet_stderr
echo "archive lookup: ok"
