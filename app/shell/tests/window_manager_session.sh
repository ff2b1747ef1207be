#!/usr/bin/env bash
# The real program on a desktop with a window manager (openbox on a display
# of its own; screen size and language from the ctest entry): the start, the
# tip of the day, the catalog window on a catalog of 3,000 CDs and the cover
# editor write nothing to stderr; the tip stands in the middle of the main
# window; the catalog window lies wholly on the screen; a quit right after
# the start stores the placement the main window has on the screen; a quit
# from outside answered by Abbrechen in the cover editor's question to save
# is over.
set -euo pipefail
program=$1
export MEL_SESSION_WM=${MEL_SESSION_WM:-openbox}
. "$(dirname "$0")/../../../testsupport/program_session.sh"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$home/sound.raw SDL_DISKAUDIOFILEIN=/dev/zero
export MELVORA_CD_DEVICES=$home/disc.cue
settings=$XDG_CONFIG_HOME/melvora/registry.conf

# The window's whole frame on the screen, decorations included, as
# "left top right bottom" (right and bottom one past the last pixel).
frame_of() {
    local window x y w h extents l r t b
    window=$(shown_window "$1")
    read -r x y w h < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}')
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ',')
    read -r l r t b <<< "${extents:-0 0 0 0}"
    echo $((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))
}

# Whether the window's whole frame lies on the screen; its frame and the
# screen's size are left in $frame and $screen.
on_screen() {
    local l t r b width height
    read -r l t r b < <(frame_of "$1")
    read -r width height < <(xwininfo -root | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}')
    frame="$l $t $r $b" screen="${width}x${height}"
    [ "$l" -ge 0 ] && [ "$t" -ge 0 ] && [ "$r" -le "$width" ] && [ "$b" -le "$height" ]
}
# Fails unless the window's whole frame comes to lie on the screen: the
# program moves a shown window there once the manager has framed it.
wholly_on_screen() {
    local frame screen
    wait_for 10 on_screen "$1" || fail "\"$1\" ($frame) is not wholly on the $screen screen"
}

# Whether the manager has framed the window (its decorations are known).
framed() {
    local window
    window=$(find_window "$1")
    [ -n "$window" ] && xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= '
}
# Whether the automation object, which the quit goes through, is on the bus.
automation_registered() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner Melvora.Document 2>/dev/null | grep -q true
}

# The stored placement of the main window: its normal rectangle.
stored_placement() {
    python3 - "$settings" <<'PY'
import re, struct, sys
text = open(sys.argv[1], encoding="utf-8").read()
m = re.search(r"^MainWindow=hex:([0-9a-fA-F]{88})$", text, re.M)
if m:
    values = struct.unpack("<11i", bytes.fromhex(m.group(1)))
    print(*values[7:11])
PY
}

# A disc of two silent tracks and a catalog of 3,000 CDs.
make_desktop_fixture "$program" 3000

# Starts the program, waits for the window named $1 and runs $2, then
# quits it through the automation object: status 0, the main window's
# placement stored as it stood, nothing on stderr.
run_and_quit() {
    local status=0 frame stored
    "$program" "$home/A.mvk" 2> "$home/stderr" &
    pid=$!
    wait_for 30 window_shown "^Melvora 2001" || fail "the main window did not show"
    wait_for 30 window_shown "$1" || fail "\"$1\" did not show"
    wait_for 30 framed "^Melvora 2001" || fail "the manager did not frame the main window"
    wait_for 30 framed "$1" || fail "the manager did not frame \"$1\""
    wait_for 30 automation_registered || fail "the automation object is not on the bus"
    "$2"
    frame=$(frame_of "^Melvora 2001")
    gdbus call --session --dest Melvora.Document --object-path /Melvora/Document \
        --method Melvora.Document.Quit >/dev/null || fail "Quit was not answered"
    wait_for 30 bash -c "! kill -0 $pid 2>/dev/null" || fail "Quit did not end the program"
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    stored=$(stored_placement)
    [ "$stored" = "$frame" ] || fail "stored placement ($stored) is not the main window's ($frame)"
    check_quiet_stderr
}

# Whether the tip of the day stands over the middle of the main window;
# both frames are left in $main and $tip.
tip_centred() {
    local ml mt mr mb tl tt tr tb
    read -r ml mt mr mb < <(frame_of "^Melvora 2001")
    read -r tl tt tr tb < <(frame_of "Tips & Tricks")
    main="$ml $mt $mr $mb" tip="$tl $tt $tr $tb"
    local dx=$(((tl + tr) - (ml + mr))) dy=$(((tt + tb) - (mt + mb)))
    # Twice the distance of the centres: a few pixels off where the dialog's
    # decorations differ from the main window's, which wx assumes for it.
    [ "${dx#-}" -le 8 ] && [ "${dy#-}" -le 8 ]
}
# The tip comes to the middle once the main window has its place.
tip_in_the_middle() {
    local main tip
    wait_for 10 tip_centred || fail "the tip ($tip) is not in the middle of the main window ($main)"
}

# The catalog window (Ctrl+D) and the cover editor (Extras, CD-Cover
# drucken), which is closed again by its own menu, or, with "stays open",
# left open for the quit, which must end it too.
catalog_and_cover_editor() {
    keys_to "^Melvora 2001" ctrl+d
    wait_for 30 window_shown "^Katalog" || fail "the catalog window did not show"
    wait_for 30 framed "^Katalog" || fail "the manager did not frame the catalog window"
    wholly_on_screen "^Katalog"
    menu_keys "^Melvora 2001" alt+e d
    wait_for 30 window_shown "^CD-Cover" || fail "the cover editor did not show"
    # The manager activates the new window (by name xdotool can also find
    # another of the program's windows).
    local cover
    wait_for 10 bash -c '[ "$(xdotool getwindowname "$(xdotool getactivewindow)" 2>/dev/null)" = CD-Cover ]' ||
        fail "the cover editor is not the active window"
    cover=$(xdotool getactivewindow)
    [ "${1:-}" != "stays open" ] || return 0
    menu_keys "^CD-Cover$" alt+d s
    wait_for 10 bash -c "! xwininfo -id $cover 2>/dev/null | grep -q IsViewable" ||
        fail "the cover editor did not close"
}

# A first start with the tip: the window manager places the main window.
run_and_quit "Tips & Tricks" tip_in_the_middle
# The main window where the user left it, away from the screen's middle.
placement=$(python3 -c 'import struct; print(struct.pack("<11i", 44, 0, 1, -1, -1, -1, -1, 40, 30, 840, 630).hex())')
sed -i -e "s/^MainWindow=.*/MainWindow=hex:$placement/" "$settings"
# The window comes to its place after it shows: the quit waits for that.
at_the_place_left() { [ "$(frame_of "^Melvora 2001")" = "40 30 840 630" ]; }
at_the_place_left_with_the_tip() {
    wait_for 10 at_the_place_left || fail "the main window did not open where it was left"
    tip_in_the_middle
}
run_and_quit "Tips & Tricks" at_the_place_left_with_the_tip
[ "$(stored_placement)" = "40 30 840 630" ] || fail "the main window did not keep the place where it was left"
sed -i -e 's/^TipsAtStartUp=.*/TipsAtStartUp=dword:0/' "$settings"
# The main window large in the top left corner: the catalog window, placed
# by the manager where the main window leaves most room, still lies wholly
# on the screen.
placement=$(python3 -c 'import struct; print(struct.pack("<11i", 44, 0, 1, -1, -1, -1, -1, 0, 0, 1300, 900).hex())')
sed -i -e "s/^MainWindow=.*/MainWindow=hex:$placement/" "$settings"
run_and_quit "^Melvora 2001" catalog_and_cover_editor
# Once more, with the catalog window's own placement and editor width kept,
# and the cover editor open at the quit.
grep -q '^CatalogWindow=' "$settings" || fail "the catalog window's placement was not stored"
# Before that, a quit from outside while the cover editor asks whether to
# save its changes: the user's Abbrechen answers the quit too, which must not
# come back with the same question.
save_question_shown() { [ "$(xdotool search --all --onlyvisible --pid "$pid" --name '^CD-Cover$' | wc -l)" -ge 2 ]; }
# The question shown over the cover editor $1.
save_question() { xdotool search --all --onlyvisible --pid "$pid" --name '^CD-Cover$' | grep -vx "$1" | head -1; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
answer_save_question() {
    local question
    question=$(save_question "$1")
    [ -n "$question" ] || fail "no question to answer with $2"
    timeout 10 xdotool windowfocus --sync "$question" key --clearmodifiers "$2" || fail "the keys did not reach the question"
    wait_for 10 bash -c "! xwininfo -id $question 2>/dev/null | grep -q IsViewable" || fail "the question stayed after $2"
}
# The program takes the bus's calls one after another in its loop, the
# Quit's among them: once two later calls are answered, what the Quit did
# at once is done and on the display.
calls_taken() {
    local i
    for i in 1 2; do
        program_answers || fail "the program no longer answers on the bus"
    done
}
cover_editor_stays_open() {
    catalog_and_cover_editor "stays open"
    local cover question
    cover=$(xdotool getactivewindow)
    # Ränder zeichnen changes the layout; a new standard layout asks first.
    menu_keys "^CD-Cover$" alt+a r
    keys_to "^CD-Cover$" ctrl+n
    wait_for 10 save_question_shown || fail "the cover editor did not ask to save its changes"
    question=$(save_question "$cover")
    gdbus call --session --dest Melvora.Document --object-path /Melvora/Document \
        --method Melvora.Document.Quit >/dev/null || fail "Quit was not answered"
    calls_taken
    viewable "$question" || fail "the quit took the question away"
    # That question was the new layout's, which decides nothing about the
    # quit: the quit then closes, and the close asks about the changes
    # itself; its Abbrechen refuses the quit.
    answer_save_question "$cover" Escape
    wait_for 30 save_question_shown || fail "the quit's close did not ask about the layout's changes"
    [ "$(save_question "$cover")" != "$question" ] || fail "the new layout's question stayed"
    answer_save_question "$cover" Escape
    # The refused quit ends with the close's question: once the program has
    # gone on past it, no question is open.
    calls_taken
    ! save_question_shown || fail "the question came again after the close's Abbrechen"
    kill -0 "$pid" 2>/dev/null || fail "the program ended after Abbrechen"
    # The changes dropped (Nein), so that the quit at the end asks nothing.
    timeout 10 xdotool windowfocus --sync "$cover" key --clearmodifiers ctrl+n || fail "the keys did not reach the cover editor"
    wait_for 10 save_question_shown || fail "the cover editor did not ask again"
    answer_save_question "$cover" alt+n
    # Nein starts the new layout: the cover editor stays, and with it the
    # program, which a close still waiting would now have ended.
    calls_taken
    viewable "$cover" || fail "the cover editor went with the new layout's Nein"
}
run_and_quit "^Melvora 2001" cover_editor_stays_open
echo "window manager session (${MEL_SESSION_SCREEN:-1400x1000}, ${LANG:-}): ok"
