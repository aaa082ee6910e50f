#!/usr/bin/env bash
# Runs a check of the desktop backend in a private X server: the backend contract
# suite, or the selections and keys check. Usage: backend_check.sh CHECK_PROGRAM bare|openbox
set -u
check=$1
mode=$2
source "$(dirname "$0")/xserver.sh"
MDQ_BACKEND=x11 "$check" || fail "$(basename "$check") failed"
