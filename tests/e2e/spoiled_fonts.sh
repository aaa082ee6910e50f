#!/usr/bin/env bash
# Every packaged face the program draws with spoilt (cut in half, empty,
# garbage), in a mount namespace of the test's own over the font packages'
# folders: the program falls back to another face, says which in one line,
# and draws its text (the menu bar's words are on the screen); SIGTERM ends
# it cleanly. Usage: spoiled_fonts.sh PROGRAM
set -u
program=$1
mode=bare
screen_size=1024x768
source "$(dirname "$0")/xserver.sh"
source "$(dirname "$0")/screen.sh"
source "$(dirname "$0")/checks.sh"
face=D4D0C8
packaged=(/usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/liberation)
unshare -rm true 2>/dev/null || { skip "spoilt faces" "no user namespaces here"; finish; }

# Copies of the packaged folders with every face spoilt as $1 says.
spoil() {
    local folder file copy
    rm -rf "$work/spoilt"
    for folder in "${packaged[@]}"; do
        mkdir -p "$work/spoilt/$(basename "$folder")"
        for file in "$folder"/*; do
            copy="$work/spoilt/$(basename "$folder")/$(basename "$file")"
            case $1 in
                cut) head -c $(($(stat -L -c %s "$file") / 2)) "$file" >"$copy" ;;
                empty) : >"$copy" ;;
                garbage) head -c "$(stat -L -c %s "$file")" /dev/urandom >"$copy" ;;
            esac
        done
    done
}
# Runs the program with the spoilt copies mounted over the packaged folders.
falls_back() {
    spoil "$1"
    unshare -rm sh -c 'for f in dejavu liberation; do mount --bind "$1/$f" "/usr/share/fonts/truetype/$f" || exit 9; done
        shift; exec "$@"' sh "$work/spoilt" "$program" >"$work/out" 2>&1 &
    local app=$!
    pids+=("$app")
    wait_for 20 visible Setup || { why="no window titled Setup: $(head -c 600 "$work/out")"; stop "$app"; forget "$app"; return 1; }
    sleep 1
    shoot "$work/shot.ppm"
    # The menu bar's words: dark pixels on the face colour at the top of the window.
    local dark
    dark=$(pixels content "$work/shot.ppm" 0 0 300 20 $face | awk '{print $2}')
    kill -TERM "$app"
    ends_within 3 "$app" || { why="still running 3 s after SIGTERM"; return 1; }
    why="status $status, dark share of the menu bar $dark: $(head -c 600 "$work/out")"
    [ "$status" -eq 0 ] && awk -v d="$dark" 'BEGIN {exit !(d > 0.02)}' &&
        grep -q 'no usable face for .*; drawing it with ' "$work/out"
}

check "every packaged face cut in half" falls_back cut
check "every packaged face empty" falls_back empty
check "every packaged face garbage" falls_back garbage
finish
