# Sourced after testsupport/program_session.sh by the tests that import
# through the wizard of the real program (German, under a window manager):
# xmcd archives to import, the program's start and the way into the wizard.
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$home/sound.raw MELVORA_CD_DEVICES=

# $home/$1: an xmcd archive of $2 discs, each with a table of contents of
# its own; with $3 = dup the second disc is the first again, so the import
# asks about it.
write_xmcd_archive() {
    python3 - "$home/$1" "$2" "${3:-}" <<'PY'
import io, sys, tarfile
def entry(n):
    return ("# xmcd\n#\n# Track frame offsets:\n#\t150\n#\t%d\n#\n# Disc length: 602 seconds\n#\n"
            "DISCID=%08x\nDTITLE=Artist %d / Title %d\nTTITLE0=One\nTTITLE1=Two\nEXTD=\nEXTT0=\nEXTT1=\n"
            "PLAYORDER=\n" % (22650 + n, n, n, n)).encode()
with tarfile.open(sys.argv[1], "w") as tar:
    for i in range(int(sys.argv[2])):
        data = entry(0 if sys.argv[3] == "dup" and i == 1 else i)
        info = tarfile.TarInfo("rock/%08x" % i)
        info.size = len(data)
        tar.addfile(info, io.BytesIO(data))
PY
}

window() { xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -1 || true; }
windows() { xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | wc -l; }
shown() { [ -n "$(window "$1")" ]; }
gone() { [ -z "$(window "$1")" ]; }

# The wizard takes its keys in order, but a key that comes before its page
# has turned may meet the page before it: each key that turns the page
# waits until the wizard's row of buttons, which every turn changes (Zurück
# on or off, Weiter or Fertig), shows a new picture and has settled. The
# row is taken with the wizard active, which draws it otherwise.
wizard='^Melvora Datenaustausch$'
button_row() {
    local wizard_window
    wizard_window=$(window "$wizard")
    # import without a window would wait for a click.
    [ -n "$wizard_window" ] || { echo none; return; }
    import -window "$wizard_window" -gravity South -crop 0x48+0+0 +repage rgb:- 2>/dev/null | md5sum
}
# The row once two pictures running are the same and not $1.
settled_button_row() {
    local now last= deadline=$((SECONDS + 30))
    while [ "$SECONDS" -lt "$deadline" ]; do
        now=$(button_row)
        [ "$now" = "${1:-}" ] || [ "$now" != "$last" ] || { echo "$now"; return 0; }
        last=$now
        sleep 0.1
    done
    return 1
}
turn_page() { # what the page turn is, keys
    local before
    timeout 30 xdotool windowactivate --sync "$(window "$wizard")" || fail "the wizard could not be activated"
    before=$(settled_button_row) || fail "the wizard's buttons did not settle"
    keys_to "$wizard" "${@:2}"
    settled_button_row "$before" >/dev/null || fail "the wizard did not turn to $1"
}
# Text typed into the wizard's focused field.
type_into_wizard() {
    local wizard_window
    wizard_window=$(window "$wizard")
    [ -n "$wizard_window" ] || fail "no wizard"
    timeout 30 xdotool windowactivate --sync "$wizard_window" type --delay 2 "$1" || fail "the wizard did not take \"$1\""
}

# Starts the program ($1) on an empty catalog $home/A.mvk, without splash
# screen or tips, and opens Datei > Import once it has settled; $main is
# its main window.
start_with_import_wizard() {
    cat > "$XDG_CONFIG_HOME/melvora/registry.conf" <<'CONF'
[HKEY_CURRENT_USER/SOFTWARE/Korvel/Melvora\ 2001]
ShowSplashScreen=dword:0
TipsAtStartUp=dword:0
NoStandardPlayerDlg=dword:1
CONF
    cp "$(dirname "$1")/template.org" "$home/A.mvk"
    "$1" "$home/A.mvk" >/dev/null 2>"$home/stderr" &
    pid=$!
    wait_for 30 shown "^Melvora 2001$" || fail "the main window did not open"
    main=$(window '^Melvora 2001$')
    # The automation object answers from the program's loop: it has settled.
    gdbus call --session --dest Melvora.Document --object-path /Melvora/Document \
        --method org.freedesktop.DBus.Properties.Get Melvora.Document bVisible >/dev/null ||
        fail "the program did not answer"
    menu_keys '^Melvora 2001$' alt+d i
    wait_for 10 shown "$wizard" || fail "the import wizard did not open"
}

# Answers the notice at the end of an import (it bears the program's name,
# as the main window does) once it shows, and waits until it has gone: a
# key pressed before would go to the wizard.
notice_shown() { [ "$(windows '^Melvora 2001$')" -ge 2 ]; }
notice_gone() { [ "$(windows '^Melvora 2001$')" -le 1 ]; }
answer_import_notice() { # what happened before
    local notice
    wait_for 30 notice_shown || fail "$1: no notice at the import's end"
    notice=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Melvora 2001$' | grep -vx "$main" | head -1)
    timeout 30 xdotool windowactivate --sync "$notice" key --clearmodifiers Return ||
        fail "$1: the import's notice did not take its key"
    wait_for 30 notice_gone || fail "$1: the import's notice stayed"
}
