# Sourced by the tests that start the real program: a throw-away home with
# the XDG folders the program writes to, and the failing and waiting every
# such test needs. When the script ends, the program it started as $pid is
# ended and $home removed (a script with more to end sets its own trap).
home=$(mktemp -d)
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/melvora" && chmod 700 "$XDG_RUNTIME_DIR"
pid=
end_session() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$home"
}
trap end_session EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
wait_for() { # seconds, command...
    local limit=$1; shift
    for _ in $(seq $((limit * 10))); do "$@" && return 0; sleep 0.1; done
    return 1
}
