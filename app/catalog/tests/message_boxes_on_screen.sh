#!/usr/bin/env bash
# Message boxes in the real program under a window manager (openbox on a
# display of its own, 1024x768, German): the question before a CD is
# deleted, for a CD whose title is one word of 150 characters, lies wholly
# on the screen; the loan dialog's warning on a return date before the
# lending day sits on that dialog, and the main window stays below the
# catalog window and the loan dialog while it is open.
# Runs under dbus-run-session; starts its own X server and window manager.
set -euo pipefail
program=$1
export MEL_SESSION_WM=openbox MEL_SESSION_SCREEN=1024x768
. "$(dirname "$0")/../../../testsupport/program_session.sh"
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$home/sound.raw MELVORA_CD_DEVICES=

make_desktop_fixture "$program" 1
sed -i -e 's/^TipsAtStartUp=.*/TipsAtStartUp=dword:0/' "$XDG_CONFIG_HOME/melvora/registry.conf"
# The CD's title one word of 150 characters; lent until a day before it
# went out, so that OK in the loan dialog warns.
python3 - "$home/A.mvk" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.create_collation("GERMAN", lambda a, b: (a.lower() > b.lower()) - (a.lower() < b.lower()))
db.execute("UPDATE CD SET szTitel = ?", ("W" * 150,))
db.execute("INSERT INTO VerlieheneCDs (IDCD, VerliehenAn, VerliehenAm, RueckgabeTermin) "
           "SELECT IDCD, 'Bob', '20300601', '20300101' FROM CD")
db.commit()
PY

# The program's visible windows, one id a line.
windows() { xdotool search --all --onlyvisible --pid "$pid" --name '' 2>/dev/null | sort; }
# Waits for a window that was not among $1 and prints it; $2 tenths of a
# second at most (20 s).
new_window() {
    local before=$1 window
    for _ in $(seq "${2:-200}"); do
        window=$(comm -13 <(echo "$before") <(windows) | head -1)
        [ -n "$window" ] && xwininfo -id "$window" 2>/dev/null | grep -q IsViewable && { echo "$window"; return 0; }
        sleep 0.1
    done
    return 1
}
# The window's whole frame, decorations included: "left top right bottom".
frame_of() {
    local x y w h l r t b
    read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}')
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ',' | grep . || echo 0 0 0 0)
    echo $((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))
}
wholly_on_screen() { # window, what it is
    local l t r b
    read -r l t r b < <(frame_of "$1")
    [ "$l" -ge 0 ] && [ "$t" -ge 0 ] && [ "$r" -le 1024 ] && [ "$b" -le 768 ] ||
        fail "$2 ($l $t $r $b) is not wholly on the 1024x768 screen"
}
# The place of a window in the manager's stacking order, bottom first.
stacking_place() {
    local list i=0 id
    list=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr -d ',')
    for id in $list; do
        [ "$((id))" = "$1" ] && { echo $i; return 0; }
        i=$((i + 1))
    done
    echo -1
}
# Fails unless each window stands above the one before it.
stacked_in_order() { # what is shown, windows bottom first
    local what=$1 last=-1 window place
    shift
    for window in "$@"; do
        place=$(stacking_place "$window")
        [ "$place" -gt "$last" ] || fail "$what: stacking $(xprop -root _NET_CLIENT_LIST_STACKING), windows $*"
        last=$place
    done
}
answer() { # window, keys
    timeout 10 xdotool windowfocus --sync "$1" key --clearmodifiers "${@:2}" || fail "the keys did not reach $1"
    wait_for 60 bash -c "! xwininfo -id $1 2>/dev/null | grep -q IsViewable" || fail "window $1 stayed after $2"
}

"$program" "$home/A.mvk" 2> "$home/stderr" &
pid=$!
wait_for 30 window_shown "^Melvora 2001" || fail "the main window did not show"
main=$(find_window "^Melvora 2001")
keys_to "^Melvora 2001" ctrl+d
wait_for 30 window_shown "^Katalog" || fail "the catalog window did not show"
catalog=$(find_window "^Katalog")
keys_to "^Katalog" alt+a c # the CD list
wait_for 60 bash -c "xdotool getactivewindow | grep -qx $catalog" || fail "the catalog window is not active"
# Its one CD selected with a click on its row (below the menu, tool bar and
# column headers), then deleted; again until the list has filled and the
# question comes.
before=$(windows)
question=
for _ in $(seq 10); do
    xdotool mousemove --window "$catalog" 60 91 click 1
    keys_to "^Katalog" Delete
    question=$(new_window "$before" 50) && break
done
[ -n "$question" ] || fail "no question before the CD is deleted"
wholly_on_screen "$question" "the question to delete the CD"
stacked_in_order "the question to delete the CD" "$main" "$catalog" "$question"
answer "$question" Escape
[ "$(catalog_query "$home/A.mvk" 'SELECT COUNT(*) FROM CD')" = 1 ] || fail "the CD was deleted on Nein"

before=$(windows)
keys_to "^Katalog" alt+c v
loan=$(new_window "$before") || fail "the loan dialog did not show"
before=$(windows)
timeout 10 xdotool windowfocus --sync "$loan" key --clearmodifiers Tab Tab Tab Tab Tab Tab Tab Tab Return ||
    fail "the keys did not reach the loan dialog"
warning=$(new_window "$before") || fail "no warning on the return date"
[ "$(xdotool getwindowname "$warning")" = "Warnung!" ] || fail "not the warning: $(xdotool getwindowname "$warning")"
sleep 0.5 # the manager's restacking, were it to raise the main window
stacked_in_order "the return-date warning" "$main" "$catalog" "$loan" "$warning"
wholly_on_screen "$warning" "the return-date warning"
answer "$warning" Return
stacked_in_order "the loan dialog after the warning" "$main" "$catalog" "$loan"
answer "$loan" Escape
check_quiet_stderr
echo "message boxes on the screen: ok"
