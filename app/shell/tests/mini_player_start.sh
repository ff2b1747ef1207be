#!/usr/bin/env bash
# Starts with the mini player on, in the real program on a desktop
# (openbox) in a German session:
#   1. a plain start of the configured catalog, and
#   2. the desktop's open of a catalog file (/DDE, opened once the start is
#      done): each time the mini player alone shows, the main window stays
#      hidden; after the second the mini player's "Normales Bedienfeld"
#      brings the main window back and hides the mini player;
#   3. the desktop's open of a file that is gone: once its notice is
#      answered the main window shows, the mini player's setting off.
# Each Quit ends the program with status 0, nothing on stderr from GTK's or
# wx's checks, the settings saved.
# Runs under dbus-run-session; starts its own X server and window manager.
set -euo pipefail
program=$1
export MEL_SESSION_WM=openbox LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
. "$(dirname "$0")/../../../testsupport/program_session.sh"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$home/sound.raw SDL_DISKAUDIOFILEIN=/dev/zero
export MELVORA_CD_DEVICES=$home/disc.cue
settings=$XDG_CONFIG_HOME/melvora/registry.conf

make_desktop_fixture "$program" 5
sed -i -e 's/^TipsAtStartUp=.*/TipsAtStartUp=dword:0/' \
    -e "s|^AutoNewOpen=.*|&\nSmallCDPlayer=dword:1\nLastDatabase=sz:$home/A.mvk|" "$settings"

# Main window, mini player and the program's notices carry the same title;
# the mini player is the one of its fixed size, a notice a dialog.
title='^Melvora 2001$'
mini_size=198x104
# The program's shown windows of that title, each as "id size kind".
shown_windows() {
    local window size kind
    for window in $(xdotool search --all --onlyvisible --pid "$pid" --name "$title" 2>/dev/null); do
        size=$(xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/^ *Geometry: //p')
        kind=$(xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | sed -n 's/.*_NET_WM_WINDOW_TYPE_\([A-Z]*\).*/\1/p')
        echo "$window $size ${kind:-NORMAL}"
    done
}
mini_player() { shown_windows | awk -v size="$mini_size" '$2 == size { print $1; exit }' | grep .; }
main_window() { shown_windows | awk -v size="$mini_size" '$2 != size && $3 != "DIALOG" { print $1; exit }' | grep .; }
notice() { shown_windows | awk '$3 == "DIALOG" { print $1; exit }' | grep .; }
holds_open() { find "/proc/$pid/fd" -lname "$1" 2>/dev/null | grep -q .; }
gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# Starts the program with the arguments given; up with the catalog open,
# only the mini player shows.
start_with_mini_player() {
    "$program" "$@" 2>> "$home/stderr" &
    pid=$!
    wait_for 60 mini_player >/dev/null || fail "the mini player did not show ($*)"
    wait_for 60 program_answers || fail "the program did not answer ($*)"
    wait_for 30 holds_open "$home/A.mvk" || fail "the start did not open the catalog ($*)"
    # The main window is shown, if at all, before the catalog (and with it
    # the mini player) opens: the window manager has mapped it by now.
    if main_window >/dev/null; then fail "the main window shows beside the mini player ($*)"; fi
}

# 1. The plain start.
start_with_mini_player
quit_program

# 2. The desktop's open; then the normal controls from the mini player's
# menu (right button on its display), its first entry.
start_with_mini_player /DDE "$home/A.mvk"
mini=$(mini_player)
before=$(menu_popups)
timeout 30 xdotool mousemove --window "$mini" 100 20 click 3 || fail "no click on the mini player"
wait_for 60 new_menu_popup "$before" >/dev/null || fail "the mini player's menu did not open"
menu=$(new_menu_popup "$before")
xdotool key Down Return || fail "the keys could not be typed"
wait_for 60 gone "$menu" || fail "the menu did not take the keys"
wait_for 60 main_window >/dev/null || fail "\"Normales Bedienfeld\" did not show the main window"
wait_for 60 gone "$mini" || fail "the mini player stayed"
quit_program
grep -qx 'SmallCDPlayer=dword:0' "$settings" || fail "the mini player's setting was not saved off"

# 3. The desktop's open of a file that is gone.
sed -i -e 's/^SmallCDPlayer=.*/SmallCDPlayer=dword:1/' "$settings"
"$program" /DDE "$home/gone.mvk" 2>> "$home/stderr" &
pid=$!
wait_for 60 notice >/dev/null || fail "the missing file's notice did not show"
box=$(notice)
if main_window >/dev/null || mini_player >/dev/null; then fail "a window besides the notice shows"; fi
timeout 30 xdotool windowactivate --sync "$box" key Return || fail "the keys did not reach the notice"
wait_for 60 main_window >/dev/null || fail "the main window did not show after the notice"
quit_program
grep -qx 'SmallCDPlayer=dword:0' "$settings" || fail "the mini player's setting stayed on"
echo "mini player start: ok"
