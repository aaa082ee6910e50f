#!/usr/bin/env bash
# Runs the backend contract suite on the desktop backend in a private X server.
# Usage: backend_check.sh CONTRACT_PROGRAM bare|openbox
set -u
check=$1
mode=$2
source "$(dirname "$0")/xserver.sh"
MDQ_BACKEND=x11 "$check" || fail "the backend contract failed"
