#!/usr/bin/env bash
# A virtual-CD list through the menus of the real program, on a desktop
# (openbox) in a German session, with GTK's own file chooser and the path
# typed into it, as a user does:
#   1. two sound files added through "Lieder hinzufügen...", the list saved
#      through "Speichern...";
#   2. a new start: that list loaded through "Laden..." and saved again under
#      another name, which must give the same file; then, with one of its
#      sound files gone, loaded once more: the entry stays (the notice names
#      it) and is saved again;
#   3. a list of 20,000 entries whose files are missing, loaded while the
#      keys of the list commands and the automation object's Quit come in
#      (gdb holds the load until they have been sent): the commands are not
#      reached, the list file keeps its entries, the load stops and the
#      program ends;
#   4. the same long load ended by the session's end, SIGTERM, which comes
#      as the load begins: the program ends, the list file unchanged.
# Each start must end with status 0 (the sanitized build ends with 23 on a
# finding), nothing from the sanitizers on stderr, the settings saved and
# the catalog whole.
# Runs under dbus-run-session.
set -euo pipefail
program=$1
export MEL_SESSION_WM=openbox LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
. "$(dirname "$0")/../../../testsupport/program_session.sh"
cds=300
make_held_session_fixture "$program" "$cds"

# Two tones of 3 s, and the long list in the format the program writes.
mkdir -p "$home/Musik"
python3 - "$home" <<'PY'
import math, struct, sys, wave
home = sys.argv[1]
for name, frequency in (("eins.wav", 440), ("zwei.wav", 660)):
    with wave.open(f"{home}/Musik/{name}", "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(22050)
        w.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * frequency * i / 22050)))
                               for i in range(22050 * 3)))
with open(f"{home}/long.mvc", "w", newline="\r\n") as f:
    f.write("FMT=mvc1\nCount=20000\n")
    for i in range(20000):
        f.write(f"PARAMS=0, 0\nLENGTH=3000\nFILENAME=/media/weg/Lied{i:05d}.wav\nARTIST=A\nTITLE=Lied {i}\n")
PY

main="^Melvora 2001$"
# A window of the program other than the main window, named like $1.
other_window() {
    local window
    for window in $(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null); do
        [ "$window" != "$main_window" ] && echo "$window" && return 0
    done
    return 1
}
# The program's menus that show: GTK names its pop-ups after the program.
menus_shown() { xdotool search --all --onlyvisible --pid "$pid" --name '^melvora$' 2>/dev/null | wc -l; }
menus_at_least() { [ "$(menus_shown)" -ge "$1" ]; }
no_menu() { [ "$(menus_shown)" -eq 0 ]; }
# The menu of the main window that the key $1 opens, then the keys $2...
# in it: each once its menu has shown (every one but the last opens a
# submenu), the command's effects once all menus have closed. GTK takes the
# keys in order, so a command's effect comes before any key sent later.
menu_command() {
    # While the progress window of the command before holds the main window
    # its keys are dropped: they go again until the menu shows.
    local level=1 keys
    for _ in $(seq 20); do
        no_menu || break
        keys_to "$main" "$1"
        wait_for 3 menus_at_least 1 && break
    done
    for keys in "${@:2}"; do
        wait_for 30 menus_at_least "$level" || fail "the menu did not open before the keys $keys"
        # Word-split on purpose: one step may take several keys.
        # shellcheck disable=SC2086
        xdotool key --clearmodifiers $keys
        level=$((level + 1))
    done
    wait_for 30 no_menu || fail "the menu stayed open"
}
# The command of the menu CD > Virtuelle CD whose mnemonic is $1.
virtual_cd_command() {
    # The submenu is the last item and has no mnemonic.
    menu_command alt+c "Up Right" "$1"
}
chooser_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
# Types the path $2 into the file chooser named like $1 and takes it.
choose_file() {
    local chooser field=ctrl+a
    wait_for 30 other_window "$1" >/dev/null || fail "no file chooser \"$1\""
    chooser=$(other_window "$1")
    # The Open chooser takes a path in its location field, the Save chooser
    # in its name field (selected first, to replace what it proposes). GTK
    # takes the keys in order: the field has the focus after the first.
    [ "$1" != öffnen ] || field=ctrl+l
    timeout 60 xdotool windowactivate --sync "$chooser" key --clearmodifiers "$field" type --delay 30 "$2" ||
        fail "the path did not reach the file chooser"
    # Now and then GTK lets a Return pass that comes while it completes the
    # path; one more, sent while the chooser still holds the focus, takes it.
    for _ in $(seq 20); do
        chooser_gone "$chooser" && return 0
        timeout 10 xdotool windowactivate --sync "$chooser" key --clearmodifiers Return 2>/dev/null || true
        wait_for 3 chooser_gone "$chooser" && return 0
    done
    fail "the file chooser stayed"
}
# Waits until the program shows its main window alone (a load's progress
# has gone), failing on an error box.
settled() {
    local window
    for _ in $(seq 600); do
        other_window "^Fehler" >/dev/null && fail "an error box: $(xdotool getwindowname "$(other_window "^Fehler")")"
        [ "$(xdotool search --all --onlyvisible --pid "$pid" --name . 2>/dev/null | wc -l)" -eq 1 ] && return 0
        sleep 0.1
    done
    fail "the program did not settle: $(for window in $(xdotool search --all --onlyvisible --pid "$pid" --name .); do
        xdotool getwindowname "$window"; done | tr '\n' '|')"
}
save_list() {
    virtual_cd_command s
    choose_file "Speichern" "$1"
    wait_for 30 test -s "$1" || fail "$1 was not saved"
    settled
}
load_list() {
    virtual_cd_command l
    choose_file öffnen "$1"
}

# The end of a start: status 0, nothing from the sanitizers, the settings
# saved with the virtual CD chosen, the catalog whole.
check_end() {
    check_clean_end "$1"
    grep -q '^VirtualCD=dword:1$' "$settings" || fail "the virtual CD was not kept as the drive"
    check_catalog_whole "$home/A.mvk" "$cds"
}
# The automation object answers from the program's loop: the start's
# steps are done.
main_window_up() {
    wait_for 60 window_shown "$main" || fail "the main window did not show"
    main_window=$(find_window "$main")
    wait_for 60 program_answers || fail "the program did not answer"
}
start_program() {
    "$program" "$home/A.mvk" 2>> "$home/stderr" &
    pid=$!
    main_window_up
}

# 1. The list made and saved through the menus.
start_program
menu_command alt+a v # Ansicht > Virtuelle CD
for file in eins zwei; do
    virtual_cd_command h
    choose_file öffnen "$home/Musik/$file.wav"
    settled
done
save_list "$home/list.mvc"
quit_program check_end
[ "$(grep -c '^FILENAME=' "$home/list.mvc")" -eq 2 ] || fail "the saved list does not hold both files: $(cat "$home/list.mvc")"

# 2. Loaded by a new start, with its files and with one of them gone.
start_program
load_list "$home/list.mvc"
settled
save_list "$home/again.mvc"
cmp "$home/list.mvc" "$home/again.mvc" || fail "the loaded list differs: $(cat "$home/again.mvc")"
mv "$home/Musik/zwei.wav" "$home/zwei.wav"
load_list "$home/list.mvc"
wait_for 60 other_window "$main" >/dev/null || fail "no notice of the missing file"
notice=$(other_window "$main")
timeout 30 xdotool windowactivate --sync "$notice" key Return || fail "the keys did not reach the notice"
settled
save_list "$home/missing.mvc"
cmp "$home/list.mvc" "$home/missing.mvc" || fail "the missing file's entry was not kept: $(cat "$home/missing.mvc")"
quit_program check_end

# 3. The long list loading while the list commands and the automation
# object's Quit come in. gdb holds the program as the load begins until the
# keys of Speichern..., Lieder hinzufügen... and Laden... (typed into the
# main window) and the Quit are on their way: they come in while the load's
# window holds the others. The keys reach no command, the list file keeps
# its entries, no box shows, and the program ends.
cp "$home/long.mvc" "$home/long.before"
cat > "$home/quit.sh" <<EOF
#!/usr/bin/env bash
for key in s h l; do
    xdotool key --delay 100 alt+c Up Right "\$key"
done
# No answer is awaited (it would come only once the program runs on): the
# call is with the bus when dbus-send ends.
dbus-send --session --type=method_call --dest=Melvora.Document /Melvora/Document Melvora.Document.Quit
touch "$home/sent"
EOF
chmod +x "$home/quit.sh"
cat > "$home/gdb.cmd" <<EOF
set pagination off
set confirm off
set breakpoint pending on
break CVirtualCD::Load
commands
silent
shell "$home/quit.sh"
continue
end
break CMelvoraApp::OnAutomationQuit
commands
silent
echo The quit came in:\\n
bt
continue
end
run
quit \$_exitcode
EOF
# LeakSanitizer does not run under a debugger; the starts above and the
# suites check for leaks.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" start_under_gdb "$program"
main_window_up
load_list "$home/long.mvc"
wait_for 60 test -e "$home/sent" || fail "the Quit was not sent"
# Until the program has ended no chooser or box may show: the list commands
# could not be reached, and a stopped load tells nothing.
for _ in $(seq 600); do
    kill -0 "$gdb_pid" 2>/dev/null || break
    for name in Speichern öffnen Fehler Warnung; do
        other_window "$name" >/dev/null && fail "\"$(xdotool getwindowname "$(other_window "$name")")\" showed during the load"
    done
    sleep 0.1
done
wait_for 60 bash -c "! kill -0 $gdb_pid 2>/dev/null" || fail "the Quit did not end the program"
status=0
wait "$gdb_pid" || status=$?
pid=
awk '/^The quit came in:/ { since = 1 } since && /CVirtualCD::Load/ { found = 1 } END { exit !found }' \
    "$home/gdb.log" || fail "the Quit did not come while the list loaded: $(cat "$home/gdb.log")"
cmp "$home/long.before" "$home/long.mvc" || fail "the list file changed during its load: $(head -3 "$home/long.mvc")"
check_end "$status"

# 4. gdb sends the program SIGTERM as the load begins and passes it on.
cat > "$home/gdb.cmd" <<EOF
set pagination off
set confirm off
set breakpoint pending on
handle SIGTERM nostop noprint pass
break CVirtualCD::Load
commands
silent
echo The load began:\\n
python import os; os.kill(gdb.selected_inferior().pid, 15)
continue
end
run
quit \$_exitcode
EOF
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" start_under_gdb "$program"
main_window_up
load_list "$home/long.mvc"
wait_for 60 bash -c "! kill -0 $gdb_pid 2>/dev/null" || fail "SIGTERM did not end the program during the load"
status=0
wait "$gdb_pid" || status=$?
pid=
grep -q '^The load began:' "$home/gdb.log" || fail "the load never began: $(cat "$home/gdb.log")"
cmp "$home/long.before" "$home/long.mvc" || fail "the list file changed during its load: $(head -3 "$home/long.mvc")"
check_end "$status"
echo "virtual-CD lists through the menus: ok"
