#!/usr/bin/env bash
# The desktop's input settings, as its settings daemon (xsettingsd) publishes them and changes
# them while the program runs: two clicks 900 ms apart on the help window's text are two
# clicks under Net/DoubleClickTime 400, and a double click selecting a word (the primary
# selection, read with xclip) once it is 1500; three quick clicks select the word's line.
# Usage: input_settings.sh PROGRAM
set -u
program=$1
mode=bare
here=$(dirname "$0")
source "$here/xserver.sh"
source "$here/screen.sh"
source "$here/checks.sh"
source "$here/xsettings.sh"

help_title="Instructions for Settings utility"
primary() { timeout 5 xclip -o -selection primary 2>/dev/null; }
# The primary selection holds nothing, or one word of letters and digits.
holds_nothing() {
    local got
    got=$(primary)
    why="it holds \"$got\""
    [ -z "$got" ]
}
holds_a_word() {
    local got
    got=$(primary)
    why="it holds \"$got\""
    [[ "$got" =~ ^[[:alnum:]]{2,}$ ]]
}
# The primary selection is one line holding word $1 among others.
holds_its_line() {
    local got
    got=$(primary)
    why="it holds \"${got:0:200}\""
    [[ "$got" == *"$1"* ]] && [[ "$got" == *" "* ]] && [ "$(printf '%s' "$got" | wc -l)" -eq 0 ]
}
# Two presses $1 ms apart where the pointer is; then time enough that the next press starts anew.
slow_double_click() {
    xdotool click --repeat 2 --delay "$1" 1
    sleep 2
}

publish "$work" "Net/DoubleClickTime 400" "Net/DoubleClickDistance 4"
"$program" >"$work/out" 2>&1 &
pids+=($!)
wait_for 20 visible Setup || fail "no window titled Setup"
wait_for 10 visible "$help_title" || fail "the help window did not appear"
help=$(visible "$help_title" | head -n1)
sleep 0.5
# The first word of the help window's text, below its title row.
eval "$(geometry "$help")"
xdotool mousemove $((X + 40)) $((Y + 50))
slow_double_click 900
check "two clicks 900 ms apart select nothing under a double-click time of 400 ms" holds_nothing
publish "$work" "Net/DoubleClickTime 1500" "Net/DoubleClickDistance 4"
sleep 1
slow_double_click 900
check "the same two clicks select a word once the desktop's double-click time is 1500 ms" holds_a_word
word=$(primary)
xdotool click --repeat 3 --delay 80 1
check "three quick clicks select the word's whole line" wait_for 3 holds_its_line "$word"
finish
