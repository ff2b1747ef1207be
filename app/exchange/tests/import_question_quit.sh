#!/usr/bin/env bash
# The automation object's Quit (a logout, the tray) while the import asks
# about a duplicate CD, under a window manager (openbox) on a display of its
# own, in the real program: the question ends, the import is rolled back (its
# notice is answered), the wizard ends and the program ends: status 0 (the
# sanitized build ends with 23 on a finding), the settings saved, the catalog
# as it was and whole.
# Runs under dbus-run-session.
set -euo pipefail
program=$1
export MEL_SESSION_WM=openbox MEL_SESSION_SCREEN=1280x1024
. "$(dirname "$0")/../../../testsupport/program_session.sh"
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$home/sound.raw MELVORA_CD_DEVICES=
settings=$XDG_CONFIG_HOME/melvora/registry.conf

# An archive whose second disc is the first again: the import asks about it.
python3 - "$home" <<'PY'
import io, sys, tarfile
def entry(n):
    return ("# xmcd\n#\n# Track frame offsets:\n#\t150\n#\t%d\n#\n# Disc length: 602 seconds\n#\n"
            "DISCID=%08x\nDTITLE=Artist %d / Title %d\nTTITLE0=One\nTTITLE1=Two\nEXTD=\nEXTT0=\nEXTT1=\n"
            "PLAYORDER=\n" % (22650 + n, n, n, n)).encode()
with tarfile.open(sys.argv[1] + "/dup.tar", "w") as tar:
    for i in range(3):
        data = entry(0 if i == 1 else i)
        info = tarfile.TarInfo("rock/%08x" % i)
        info.size = len(data)
        tar.addfile(info, io.BytesIO(data))
PY

cat > "$settings" <<'CONF'
[HKEY_CURRENT_USER/SOFTWARE/Korvel/Melvora\ 2001]
ShowSplashScreen=dword:0
TipsAtStartUp=dword:0
NoStandardPlayerDlg=dword:1
CONF
cp "$(dirname "$program")/template.org" "$home/A.mvk"

window() { xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -1 || true; }
windows() { xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | wc -l; }
shown() { [ -n "$(window "$1")" ]; }
gone() { [ -z "$(window "$1")" ]; }

"$program" "$home/A.mvk" >/dev/null 2>"$home/stderr" &
pid=$!
wait_for 30 shown "^Melvora 2001$" || fail "the main window did not open"
main=$(window '^Melvora 2001$')
gdbus call --session --dest Melvora.Document --object-path /Melvora/Document \
    --method org.freedesktop.DBus.Properties.Get Melvora.Document bVisible >/dev/null ||
    fail "the program did not answer"
sleep 1
xdotool windowactivate --sync "$main" key alt+d
wait_for 20 bash -c "xdotool search --onlyvisible --name '^melvora\$' >/dev/null 2>&1" ||
    fail "the Datei menu did not open"
sleep 0.5
xdotool key i
wait_for 10 shown "Melvora Datenaustausch" || fail "the import wizard did not open"
sleep 0.5
xdotool type --delay 2 "$home/dup.tar"
xdotool key Return
sleep 0.5
xdotool key Return
sleep 0.5
xdotool key Return # Fertig
wait_for 20 shown "^Doppelte CD gefunden" || fail "the duplicate was not asked about"
sleep 0.5

gdbus call --session --dest Melvora.Document --object-path /Melvora/Document \
    --method Melvora.Document.Quit >/dev/null 2>&1 &
wait_for 20 gone "^Doppelte CD gefunden" || fail "the Quit left the question open"
# The notice that the import was rolled back, beside the main window.
wait_for 20 bash -c "[ \$(xdotool search --all --onlyvisible --pid $pid --name '^Melvora 2001\$' 2>/dev/null | wc -l) -ge 2 ]" ||
    fail "no notice of the cancelled import"
sleep 0.5
xdotool key Return
if ! wait_for 60 bash -c "! kill -0 $pid 2>/dev/null"; then
    fail "the program did not end; its windows: $(xdotool search --all --onlyvisible --pid "$pid" --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
fi
status=0
wait "$pid" || status=$?
pid=
if grep -qE 'AddressSanitizer|LeakSanitizer|runtime error' "$home/stderr"; then
    fail "a sanitizer's finding"
fi
[ "$status" -eq 0 ] || fail "the program ended with status $status"
grep -q '^MainWindow=' "$settings" || fail "the main window's placement was not saved"
python3 - "$home/A.mvk" <<'PY' || fail "the catalog is not as it was"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.create_collation("GERMAN", lambda a, b: (a.lower() > b.lower()) - (a.lower() < b.lower()))
assert db.execute("PRAGMA integrity_check").fetchone()[0] == "ok", "damaged"
assert db.execute("SELECT COUNT(*) FROM CD").fetchone()[0] == 0, "the cancelled import left CDs"
PY
echo "quit at the import's question: ok"
