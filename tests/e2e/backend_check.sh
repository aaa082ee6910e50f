#!/usr/bin/env bash
# Runs one of the desktop backend's own check programs (windows, pointer and
# keys; selections) in a private X server. Usage: backend_check.sh CHECK_PROGRAM bare|openbox
set -u
check=$1
mode=$2
source "$(dirname "$0")/xserver.sh"
"$check" || fail "the backend check failed"
