#!/usr/bin/env bash
# A display that accepts the connection and never answers: the program gives up
# within a few seconds with one line and status 1, and SIGTERM or SIGINT end it
# at once while it waits. Usage: display_silent.sh PROGRAM
set -u
program=$1
mode=silent
source "$(dirname "$0")/processes.sh"
source "$(dirname "$0")/checks.sh"

# A display number with no server, neither its socket file nor the abstract socket Xlib tries first.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix; do
    n=$((n + 1))
done
socket=/tmp/.X11-unix/X$n
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
trap 'cleanup; rm -f "$socket"' EXIT
# Accepts every connection, keeps it open, reads nothing and answers nothing.
perl -MIO::Socket::UNIX -e '
    my $server = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $ARGV[0], Listen => 16) or die "$ARGV[0]: $!\n";
    my @clients;
    while (my $client = $server->accept) { push @clients, $client }
' "$socket" &
pids+=($!)
for _ in $(seq 50); do [ -S "$socket" ] && break; sleep 0.1; done
[ -S "$socket" ] || { echo "FAIL: no listener at $socket"; exit 1; }

# Starts the program on the silent display with its output in files; sets app.
start() {
    DISPLAY=:$n "$program" >"$work/out" 2>"$work/err" &
    app=$!
    pids+=("$app")
}
gives_up() {
    start
    ends_within 10 "$app" || { why="still running after 10 s"; return 1; }
    why="status $status, $(wc -l <"$work/err") lines on stderr: $(head -c 300 "$work/err")"
    [ "$status" -eq 1 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && [ ! -s "$work/out" ]
}
# The signal reaches the program after a second of waiting for the display.
signal_ends() {
    start
    sleep 1
    kill -0 "$app" 2>/dev/null || { why="the program had already ended: $(head -c 300 "$work/err")"; return 1; }
    kill -s "$1" "$app"
    ends_within 1 "$app" || { why="still running after 1 s"; return 1; }
}

check "a display that never answers: the program ends within 10 s with one line on stderr and status 1" gives_up
for signal in TERM INT; do
    check "SIG$signal ends the program while it waits for the display" signal_ends "$signal"
done
finish
