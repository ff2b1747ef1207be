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

fail() { echo "FAIL: $*" >&2; exit 1; }
wait_for() { # seconds, command...
    local limit=$1; shift
    for _ in $(seq $((limit * 10))); do "$@" && return 0; sleep 0.1; done
    return 1
}

# A display of this session's own with a window manager on it.
start_window_manager_display() {
    local manager=$1 screen=${MEL_SESSION_SCREEN:-1400x1000} number
    command -v Xvfb >/dev/null && command -v "$manager" >/dev/null || fail "Xvfb and $manager are needed"
    # Xvfb writes the number of the free display it took to descriptor 3.
    exec 3< <(exec Xvfb -displayfd 4 -screen 0 "${screen}x24" -nolisten tcp 4>&1 >/dev/null 2>&1)
    session_pids+=($!)
    read -r -t 20 number <&3 || fail "Xvfb did not start"
    exec 3<&-
    export DISPLAY=:$number
    "$manager" >"$home/$manager.log" 2>&1 &
    session_pids+=($!)
    # The manager is running once it has claimed the screen.
    wait_for 20 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
        fail "$manager did not start: $(cat "$home/$manager.log")"
}
[ -z "${MEL_SESSION_WM:-}" ] || start_window_manager_display "$MEL_SESSION_WM"
