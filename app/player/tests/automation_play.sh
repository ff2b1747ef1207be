#!/usr/bin/env bash
# The real program with a disc image as its only drive: it recognises the
# disc, plays it (start action "play"), and the automation object's Pause
# pauses and resumes it; what reaches the sound output (SDL's disk driver)
# shows it. Runs under dbus-run-session and a display (ctest runs under
# xvfb-run).
set -euo pipefail
program=$1
. "$(dirname "$0")/../../../testsupport/program_session.sh"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$home/sound.raw MELVORA_CD_DEVICES=$home/disc.cue
cp "$(dirname "$program")/template.org" "$home/A.mvk"

pause() {
    gdbus call --session --dest Melvora.Document --object-path /Melvora/Document \
        --method Melvora.Document.Pause >/dev/null || fail "Pause was not answered"
}
size() { stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null || echo 0; }
# Whether the output from byte offset $1 on holds sound (anything but silence).
sound_after() {
    local from=$1 bytes
    bytes=$(($(size) - from))
    [ "$bytes" -gt 0 ] || return 1
    ! cmp -s <(tail -c +$((from + 1)) "$SDL_DISKAUDIOFILE" | head -c "$bytes") <(head -c "$bytes" /dev/zero)
}

# A disc of one audio track: a 441 Hz square wave, about 19 seconds.
{
    for _ in $(seq 50); do printf '\x00\x20\x00\x20'; done
    for _ in $(seq 50); do printf '\x00\xe0\x00\xe0'; done
} > "$home/wave"
for _ in $(seq 13); do cat "$home/wave" "$home/wave" > "$home/wave2"; mv "$home/wave2" "$home/wave"; done
mv "$home/wave" "$home/disc.bin"
printf 'FILE "disc.bin" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n' > "$home/disc.cue"

# Start action 1: a recognised disc plays. No online archive is configured:
# the unknown disc's automatic lookup would otherwise ask about the
# unreachable archive before playing.
cat > "$XDG_CONFIG_HOME/melvora/registry.conf" <<'CONF'
[HKEY_CURRENT_USER/SOFTWARE/Korvel/Melvora\ 2001]
OnStart=dword:1
ShowSplashScreen=dword:0
TipsAtStartUp=dword:0
NoStandardPlayerDlg=dword:1
[HKEY_CURRENT_USER/SOFTWARE/Korvel/Melvora\ 2001/CDArchive/Archives]
Count=dword:0
CONF

"$program" "$home/A.mvk" 2> "$home/stderr" &
pid=$!
wait_for 30 sound_after 0 || fail "the disc was not played"

pause
sleep 0.5 # what the device had queued before the pause
paused_at=$(size)
sleep 1.5
sound_after "$paused_at" && fail "the output went on sounding while paused"

pause
wait_for 10 sound_after "$paused_at" || fail "the second Pause did not resume the disc"

gdbus call --session --dest Melvora.Document --object-path /Melvora/Document \
    --method Melvora.Document.Quit >/dev/null || fail "Quit was not answered"
wait_for 30 bash -c "! kill -0 $pid 2>/dev/null" || fail "Quit did not end the program"
pid=
check_quiet_stderr
echo "automation play: ok"
