# Sourced by the end-to-end scripts that make several checks. check NAME COMMAND...
# runs the command and prints PASS or FAIL for NAME on the desktop $mode, with $why
# (which the command may set) after a failure, and answers as the command did;
# skip NAME REASON reports a check that cannot apply there; finish prints the
# tally and exits non-zero if any check failed.
passed=0
failed=0
skipped=0
check() {
    local name=$1
    shift
    why=""
    if "$@"; then
        echo "PASS ($mode): $name"
        passed=$((passed + 1))
    else
        echo "FAIL ($mode): $name${why:+: $why}"
        failed=$((failed + 1))
        return 1
    fi
}
skip() {
    echo "SKIP ($mode): $1 ($2)"
    skipped=$((skipped + 1))
}
finish() {
    echo "$mode: $passed passed, $failed failed, $skipped skipped"
    [ "$failed" -eq 0 ]
    exit
}
