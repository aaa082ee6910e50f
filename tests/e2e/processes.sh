# Sourced first by the end-to-end scripts: a scratch folder $work and the processes
# the script starts (pids; a negative entry is a process group), stopped on exit in
# the reverse order, each given five seconds before it is killed. Defines wait_for
# and ends_within.
work=$(mktemp -d)
pids=()
# Stops process (or group) $1 that this shell started.
stop() {
    kill -- "$1" 2>/dev/null || return 0
    # The guard is a shell of its own: a subshell of this one, stopped before it
    # has dropped this shell's exit trap, would run cleanup and stop everything.
    sh -c 'sleep 5 && kill -KILL -- "$0" 2>/dev/null' "$1" &
    local guard=$!
    wait "${1#-}" 2>/dev/null
    kill -KILL "$guard" 2>/dev/null
}
# Takes process $1, ended and waited for, off the list.
forget() {
    local p kept=()
    for p in "${pids[@]}"; do [ "$p" = "$1" ] || kept+=("$p"); done
    pids=("${kept[@]}")
}
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do stop "${pids[i]}"; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local limit=$1
    shift
    local end=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.1
    done
}
# Waits up to $1 seconds for process $2, started by this shell, to end, and sets
# status; stops it if it is still running then, and fails.
ends_within() {
    wait_for "$1" eval "! kill -0 $2" || { stop "$2"; forget "$2"; return 1; }
    wait "$2"
    status=$?
    forget "$2"
}
