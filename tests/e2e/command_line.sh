#!/usr/bin/env bash
# The GNU-style options answer without a display, on the stream and with the
# status GNU programs use. Usage: command_line.sh PROGRAM VERSION
set -u
program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Arguments | status | the stream that answers (the other stays empty) | its first line | its second line (grep -E)
cases=(
    "--help|0|out|^Usage: mdq20-setup \[OPTION\]$|."
    "--version|0|out|^mdq20-setup ${version//./\\.}$|^Copyright \(C\) [0-9]{4} [A-Z]"
    "--help --version|0|out|^Usage: mdq20-setup|."
    "--bogus|1|err|^mdq20-setup: unrecognized option '--bogus'$|^Try 'mdq20-setup --help' for more information\.$"
    "-x|1|err|^mdq20-setup: unrecognized option '-x'$|^Try 'mdq20-setup --help'"
    "board|1|err|^mdq20-setup: extra operand 'board'$|^Try 'mdq20-setup --help'"
)
for case in "${cases[@]}"; do
    IFS='|' read -r arguments status stream first second <<<"$case"
    # No display: an answer that tried to open one would fail with its own message.
    # shellcheck disable=SC2086 # the arguments split on purpose
    env -u DISPLAY -u WAYLAND_DISPLAY "$program" $arguments >"$work/out" 2>"$work/err"
    got=$?
    [ "$got" -eq "$status" ] || fail "'$arguments' exited with $got, expected $status"
    quiet=out
    [ "$stream" = out ] && quiet=err
    [ ! -s "$work/$quiet" ] || fail "'$arguments' wrote to std$quiet: $(cat "$work/$quiet")"
    sed -n 1p "$work/$stream" | grep -Eq -- "$first" || fail "'$arguments': first line of std$stream is not /$first/: $(cat "$work/$stream")"
    sed -n 2p "$work/$stream" | grep -Eq -- "$second" || fail "'$arguments': second line of std$stream is not /$second/: $(cat "$work/$stream")"
done

# The usage lists both options, and the errors are two lines and no more.
for option in --help --version; do
    env -u DISPLAY "$program" --help | grep -Eq -- "^ +$option " || fail "--help does not list $option"
done
[ "$(env -u DISPLAY "$program" --bogus 2>&1 | wc -l)" -eq 2 ] || fail "an unknown option's error is not two lines"

# An answer that cannot be written is an error, told on stderr, as GNU programs do.
if [ -w /dev/full ]; then
    for option in --help --version; do
        env -u DISPLAY "$program" "$option" >/dev/full 2>"$work/err"
        got=$?
        [ "$got" -eq 1 ] || fail "$option into a full device exited with $got, expected 1"
        grep -Eq -- "^mdq20-setup: write error: " "$work/err" || fail "$option into a full device: no write error on stderr: $(cat "$work/err")"
        [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$option into a full device: stderr is not one line: $(cat "$work/err")"
    done
else
    echo "SKIP: no /dev/full to write to"
fi

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
