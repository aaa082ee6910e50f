#!/usr/bin/env bash
# What a blind technician hears: Orca, the desktop's screen reader, runs in a
# desktop of its own (openbox, a session bus with the accessibility bus
# switched on, speech-dispatcher's dummy module) and the program is walked by
# keyboard while the phrases Orca speaks are read from its debug log: the
# focus at start, the help text line by line, word and character, a popup
# opened from the menu with its explanation, the selector by its caption and
# its list, the Technical Support text; Orca's own commands reach Orca and
# not the program.
set -u
program=$1
here=$(dirname "$0")
mode=screen_reader
export GSETTINGS_BACKEND=memory
if [ -z "${MDQ_INSIDE_SESSION:-}" ]; then
    MDQ_INSIDE_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$here/processes.sh"
desktop=openbox
source "$here/xserver.sh"

# Orca and speech-dispatcher keep their settings and sockets in the scratch folder.
mkdir -p "$work/config/speech-dispatcher" "$work/run" "$work/data"
chmod 700 "$work/run"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run XDG_DATA_HOME=$work/data
# The dummy module opens a sound device; libao's opens without a sound server.
cat >"$work/config/speech-dispatcher/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
CONF

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/launcher.log" 2>&1 &
pids+=($!)
wait_for 10 dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
    || fail "the accessibility bus did not start: $(cat "$work/launcher.log")"
for property in IsEnabled ScreenReaderEnabled; do
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status "string:$property" variant:boolean:true >/dev/null || fail "cannot switch $property on"
done

# Orca writes its debug log line by line only to a terminal: it runs on one
# that script(1) keeps, flushed, in the log file; its input stays open (a
# FIFO held open here), so the terminal stays.
log=$work/orca.log
mkfifo "$work/orca.in"
exec 7<>"$work/orca.in"
script -qfec "orca --replace -u '$work/orca' --debug-file /dev/tty" "$log" <&7 >/dev/null 2>&1 &
pids+=($!)
# What Orca said, one phrase a line.
spoken() { { tr -d '\r' <"$log"; } 2>/dev/null | sed -n "s/^.*SPEECH OUTPUT: '\(.*\)' \{0,1\}{.*$/\1/p"; }
heard=0
# Waits until Orca says something matching the extended regular expression
# $1 after what the last mark saw; says what it heard instead.
hear() {
    local end=$((SECONDS + ${2:-10}))
    until spoken | tail -n +$((heard + 1)) | grep -qE "$1"; do
        [ $SECONDS -lt $end ] || fail "Orca did not say /$1/; it said: $(spoken | tail -n +$((heard + 1)) | tr '\n' '|')"
        sleep 0.2
    done
}
# From now on only what Orca says next counts.
mark() { heard=$(spoken | wc -l); }
# Keys as a person types them, a moment apart.
press() {
    local key
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.4
    done
}
window_open() { xwininfo -root -tree | grep -q "\"$1\""; }
hear 'Screen reader on' 30

"$program" >"$work/program.log" 2>&1 &
pids+=($!)
hear 'Instructions for Settings utility' 20
hear 'Start push button' 40
echo "start-up: the help window, then its focused Start button: ok"

mark
press Tab
hear 'read only text'
hear 'MDQ-20 Settings Program'
mark
press Down
hear '^blank$'
mark
press Down
hear '^This program will help you configure'
mark
press Right
hear '^h$'
# Control held over the whole stroke, as a hand holds it.
mark
xdotool keydown Control_L key Right keyup Control_L
hear '^This'
echo "the help text by line, character and word: ok"

# Orca's commands are Orca's: "where am I" on the keypad's Enter tells where
# the focus is and does not press the window's default button; learn mode
# takes every key until Escape.
mark
press KP_Enter
hear 'Instructions for Settings utility|read only text'
sleep 0.5
window_open 'Instructions for Settings utility' || fail "KP_Enter reached the program and pressed Start"
mark
press Insert+h
hear 'learn mode'
press Return Escape
sleep 0.5
window_open 'Instructions for Settings utility' || fail "Return in learn mode reached the program"
echo "Orca's commands reach Orca, not the program: ok"

mark
press alt+s Return
hear 'LED Display dialog'
hear 'These jumpers select one channel'
echo "a popup from the menu is spoken with its explanation: ok"

mark
press Tab
hear 'DISPLAY CHANNEL combo box'
hear "Don't Display"
mark
press alt+Down
sleep 0.5
press Up
hear '^Display Channel 7'
mark
press Return
hear 'DISPLAY CHANNEL combo box'
hear 'Display Channel 7'
echo "the selector by its caption, its list and the picked item: ok"

# Back to the main window, as its title bar or the window list takes the user there.
mark
xdotool search --name '^Setup$' windowactivate --sync
hear 'Setup frame'
mark
press alt+h t
hear 'Technical Support'
hear 'Close push button'
press Tab
for _ in 1 2 3 4 5 6; do
    spoken | tail -n +$((heard + 1)) | grep -q '(555) 014-2720' && break
    press Down
done
hear '\(555\) 014-2720'
echo "the Technical Support text, line by line, to the telephone number: ok"
echo "PASS"
