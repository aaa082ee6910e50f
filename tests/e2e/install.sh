#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the program, its
# launcher entry and every icon size land where desktop environments look,
# and that the launcher entry is valid and names what was installed.
set -u
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install failed"; exit 1; }

[ -x "$prefix/bin/mdq20-setup" ] || fail "bin/mdq20-setup missing or not executable"

entry="$prefix/share/applications/mdq20-setup.desktop"
if [ -f "$entry" ]; then
    if ! command -v desktop-file-validate >/dev/null; then
        fail "desktop-file-validate not found (Debian package desktop-file-utils)"
    else
        # Hints count too: a valid entry that shows up twice in a menu is still wrong.
        report=$(desktop-file-validate "$entry" 2>&1)
        status=$?
        [ "$status" -eq 0 ] && [ -z "$report" ] || fail "desktop-file-validate: $report"
    fi
    key() { sed -n "s/^$1=//p" "$entry"; }
    exec_name=$(key Exec)
    [ -x "$prefix/bin/${exec_name%% *}" ] || fail "Exec=$exec_name does not name the installed program"
    icon_name=$(key Icon)
    [ "$icon_name" = mdq20-setup ] || fail "Icon=$icon_name, expected mdq20-setup"
else
    fail "share/applications/mdq20-setup.desktop missing"
fi

# Each icon must be a PNG of exactly the size its folder names: width and
# height are the big-endian words at bytes 16 and 20 of the header.
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/mdq20-setup.png"
    if [ ! -f "$icon" ]; then
        fail "icon ${size}x${size} missing"
        continue
    fi
    signature=$(od -An -tx1 -N8 "$icon" | tr -d ' \n')
    [ "$signature" = 89504e470d0a1a0a ] || { fail "icon ${size}x${size} is not a PNG"; continue; }
    read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$icon")
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "icon ${size}x${size} is ${width}x${height}"
done

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
