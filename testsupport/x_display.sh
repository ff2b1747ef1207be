# Sourced: start_own_display SCREEN starts an X server (Xvfb) of the caller's
# own and exports DISPLAY for it; its process id is left in $display_pid.
# Xvfb picks a free display number itself (-displayfd), so several may start
# at once. A display whose server has just ended can still be in the way
# of a new one for a moment: a server that does not answer is replaced.
# -noreset: a server resets when its last client leaves (the check here),
# and a client that comes during the reset is refused.
start_own_display() {
    local screen=${1:-1280x1024} number attempt
    for attempt in 1 2 3; do
        exec 3< <(exec Xvfb -displayfd 4 -screen 0 "${screen}x24" -nolisten tcp -noreset 4>&1 >/dev/null 2>&1)
        display_pid=$!
        number=
        read -r -t 20 number <&3 || true
        exec 3<&-
        if [ -n "$number" ]; then
            for _ in $(seq 50); do
                if xprop -display ":$number" -root >/dev/null 2>&1; then
                    export DISPLAY=:$number
                    return 0
                fi
                sleep 0.1
            done
        fi
        kill "$display_pid" 2>/dev/null || true
    done
    echo "Xvfb did not start" >&2
    return 1
}
