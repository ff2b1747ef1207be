#!/usr/bin/env bash
# The import's progress window under a window manager (openbox), on a
# display of its own: in the real program the wizard imports a large xmcd
# archive; whenever the import runs, its progress window is the topmost
# window and its Cancel, clicked with the mouse where the window shows,
# stops the import and leaves the catalog as it was. Checked on the first
# Finish, on a second Finish in the same wizard after a cancelled run, and
# after a duplicate question answered No.
# Runs under dbus-run-session; starts its own X server and window manager.
set -euo pipefail
program=$1
export MEL_SESSION_WM=openbox MEL_SESSION_SCREEN=1280x1024
. "$(dirname "$0")/../../../testsupport/program_session.sh"
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$home/sound.raw MELVORA_CD_DEVICES=

# Archives of many discs, each with a table of contents of its own; in
# dup.tar the second disc is the first again, so the import asks about it.
python3 - "$home" <<'PY'
import io, sys, tarfile
def entry(n):
    return ("# xmcd\n#\n# Track frame offsets:\n#\t150\n#\t%d\n#\n# Disc length: 602 seconds\n#\n"
            "DISCID=%08x\nDTITLE=Artist %d / Title %d\nTTITLE0=One\nTTITLE1=Two\nEXTD=\nEXTT0=\nEXTT1=\n"
            "PLAYORDER=\n" % (22650 + n, n, n, n)).encode()
for name, repeat in (("discs.tar", False), ("dup.tar", True)):
    with tarfile.open(sys.argv[1] + "/" + name, "w") as tar:
        for i in range(60000):
            data = entry(0 if repeat and i == 1 else i)
            info = tarfile.TarInfo("rock/%08x" % i)
            info.size = len(data)
            tar.addfile(info, io.BytesIO(data))
PY

cat > "$XDG_CONFIG_HOME/melvora/registry.conf" <<'CONF'
[HKEY_CURRENT_USER/SOFTWARE/Korvel/Melvora\ 2001]
ShowSplashScreen=dword:0
TipsAtStartUp=dword:0
NoStandardPlayerDlg=dword:1
CONF
cp "$(dirname "$program")/template.org" "$home/A.mvk"

window() { xdotool search --name "$1" 2>/dev/null | head -1 || true; }
shown() { [ -n "$(window "$1")" ]; }
gone() { [ -z "$(window "$1")" ]; }
cds() { sqlite3 "$home/A.mvk" "SELECT COUNT(*) FROM CD"; }
# The window of that title is the topmost client of the window manager.
topmost() {
    local top
    top=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/.*, //')
    [ "$(printf '%d' "$top")" = "$(window "$1")" ]
}
# Clicks the progress window's Cancel where the screen shows it (at the
# foot of the window, in its middle).
click_cancel() {
    local info x y width height
    info=$(xwininfo -id "$(window "^Bitte warten")")
    x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
    width=$(awk '/Width:/ {print $NF}' <<<"$info")
    height=$(awk '/Height:/ {print $NF}' <<<"$info")
    xdotool mousemove $((x + width / 2)) $((y + height - 22)) click 1
}
expect_progress_on_top() { # what happened before
    wait_for 20 shown "^Bitte warten" || fail "$1: no progress window"
    sleep 1
    topmost "^Bitte warten" || fail "$1: the progress window is not on top: $(xprop -root _NET_CLIENT_LIST_STACKING)"
}
cancel_import() { # what happened before
    click_cancel
    wait_for 20 gone "^Bitte warten" || fail "$1: Cancel did not stop the import"
    [ "$(cds)" = 0 ] || fail "$1: the cancelled import left $(cds) CDs"
    sleep 1
    xdotool key Return # the message that the import was cancelled
    sleep 0.5
}

"$program" "$home/A.mvk" >/dev/null 2>&1 &
pid=$!
wait_for 30 shown "^Melvora 2001$" || fail "the main window did not open"
main=$(window '^Melvora 2001$')
# Keys once the program has settled after its start: the automation
# object answers from its event loop.
gdbus call --session --dest Melvora.Document --object-path /Melvora/Document \
    --method org.freedesktop.DBus.Properties.Get Melvora.Document bVisible >/dev/null ||
    fail "the program did not answer"
sleep 1
xdotool windowactivate --sync "$main" key alt+d
# GTK names its menu pop-up after the program.
wait_for 20 bash -c "xdotool search --onlyvisible --name '^melvora\$' >/dev/null 2>&1" ||
    fail "the Datei menu did not open"
sleep 0.5
xdotool key i
wait_for 10 shown "Melvora Datenaustausch" || fail "the import wizard did not open"
sleep 0.5
xdotool type --delay 2 "$home/discs.tar"
xdotool key Return
sleep 0.5
xdotool key Return
sleep 0.5
xdotool key Return # Fertig
expect_progress_on_top "first Finish"
cancel_import "first Finish"

xdotool key alt+f # Fertig again, in the same wizard
expect_progress_on_top "second Finish"
cancel_import "second Finish"

# Back to the file, the archive with a duplicate, and Finish.
xdotool key alt+z
sleep 0.3
xdotool key alt+z
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 2 "$home/dup.tar"
xdotool key alt+w # the type page
sleep 0.3
xdotool key alt+w # the last page
sleep 0.3
xdotool key alt+f
wait_for 20 shown "^Doppelte CD gefunden" || fail "the duplicate was not asked about"
xdotool key alt+n # Nein
wait_for 10 gone "^Doppelte CD gefunden" || fail "the duplicate question stayed"
expect_progress_on_top "duplicate answered No"
cancel_import "duplicate answered No"
echo "import progress on top: ok"
