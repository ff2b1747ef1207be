# Sourced by the tests that start the real program: a throw-away home with
# the XDG folders the program writes to, and the failing and waiting every
# such test needs. When the script ends, the program it started as $pid is
# ended and $home removed (a script with more to end sets its own trap).
#
# With MEL_SESSION_WM=openbox the program runs on a display of its own
# (Xvfb, MEL_SESSION_SCREEN, default 1400x1000) with the openbox window
# manager, as on a desktop: placement, decorations and focus are then the
# manager's, and GTK lays windows out as it does there.
home=$(mktemp -d)
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/run
# No accessibility bus: its daemon, started on the test's session bus, can
# outlive the test holding ctest's output open.
export NO_AT_BRIDGE=1
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/melvora" && chmod 700 "$XDG_RUNTIME_DIR"
pid=
session_pids=()
end_session() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    local p
    for p in "${session_pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$home"
}
trap end_session EXIT

# What the program wrote to stderr (where the test keeps it) comes with
# the failure.
fail() {
    echo "FAIL: $*" >&2
    [ -z "${MEL_SESSION_SHOT:-}" ] || import -window root "$MEL_SESSION_SHOT" 2>/dev/null || true
    [ -f "$home/stderr" ] && sed 's/^/  program: /' "$home/stderr" >&2
    exit 1
}
# Windows of the program started as $pid only: other tests may show theirs
# on the display.
find_window() { xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -1; }
window_shown() { [ -n "$(find_window "$1")" ]; }
# Keys to the program's window named $1.
keys_to() {
    local window
    window=$(find_window "$1")
    [ -n "$window" ] || fail "no window \"$1\""
    # Under a window manager the window is activated through it, as a click
    # would: a focus set behind its back it may take back again. --sync
    # waits for ever when another window keeps the focus; a loaded machine
    # may take seconds to give it.
    local focus=windowfocus
    [ -z "${MEL_SESSION_WM:-}" ] || focus=windowactivate
    timeout 30 xdotool "$focus" --sync "$window" key --clearmodifiers "${@:2}" ||
        fail "the keys did not reach \"$1\""
}
wait_for() { # seconds, command...
    local limit=$1; shift
    for _ in $(seq $((limit * 10))); do "$@" && return 0; sleep 0.1; done
    return 1
}

# A disc image of two silent audio tracks as the drive, a catalog A.mvk of
# $2 CDs made from the program's ($1) template, and settings without splash
# screen, AutoPlay question or online archive, with the tip of the day.
make_desktop_fixture() {
    local program=$1 count=$2
    head -c $((2352 * 75 * 8)) /dev/zero > "$home/disc.bin"
    printf 'FILE "disc.bin" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n' \
        > "$home/disc.cue"
    cp "$(dirname "$program")/template.org" "$home/A.mvk"
    python3 - "$home/A.mvk" "$count" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
# The catalog's own collation, close enough for filling it.
db.create_collation("GERMAN", lambda a, b: (a.lower() > b.lower()) - (a.lower() < b.lower()))
for i in range(int(sys.argv[2])):
    artist = db.execute("INSERT INTO Artist (szArtistName) VALUES (?)", ("Artist %04d" % i,)).lastrowid
    db.execute("INSERT INTO CD (IDArtist, szTitel, cAnzahlLieder) VALUES (?, ?, 0)", (artist, "CD %04d" % i))
db.commit()
PY
    cat > "$XDG_CONFIG_HOME/melvora/registry.conf" <<'CONF'
[HKEY_CURRENT_USER/SOFTWARE/Korvel/Melvora\ 2001]
ShowSplashScreen=dword:0
TipsAtStartUp=dword:1
NoStandardPlayerDlg=dword:1
AutoNewOpen=dword:0
[HKEY_CURRENT_USER/SOFTWARE/Korvel/Melvora\ 2001/CDArchive/Archives]
Count=dword:0
CONF
}

# A display of this session's own with a window manager on it.
. "$(dirname "${BASH_SOURCE[0]}")/x_display.sh"
start_window_manager_display() {
    local manager=$1 screen=${MEL_SESSION_SCREEN:-1400x1000}
    command -v Xvfb >/dev/null && command -v "$manager" >/dev/null || fail "Xvfb and $manager are needed"
    local attempt manager_pid
    for attempt in 1 2 3; do
        start_own_display "$screen" || fail "Xvfb did not start"
        session_pids+=("$display_pid")
        "$manager" >"$home/$manager.log" 2>&1 &
        manager_pid=$!
        session_pids+=("$manager_pid")
        # The manager is running once it has claimed the screen; one that
        # could not reach its new display is started again on another.
        for _ in $(seq 200); do
            kill -0 "$manager_pid" 2>/dev/null || break
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
            sleep 0.1
        done
        kill "$manager_pid" "$display_pid" 2>/dev/null || true
    done
    fail "$manager did not start: $(cat "$home/$manager.log")"
}
[ -z "${MEL_SESSION_WM:-}" ] || start_window_manager_display "$MEL_SESSION_WM"
