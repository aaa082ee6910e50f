#!/usr/bin/env bash
# Installs the build the way the README does after its run command, which
# builds the program alone, and checks that the program, its launcher entry,
# every icon size and the manual page land where desktops and man look, that
# the launcher entry is valid and names what was installed, and that the
# accessibility module lies where the program looks for it. The install
# goes to a scratch DESTDIR under the build's own prefix.
set -u
build=$1
destdir=$(mktemp -d)
trap 'rm -rf "$destdir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# What only a full build makes is taken away, so that building the program must make it again.
rm -f "$build"/packaging/*.gz
cmake --build "$build" --target mdq20-setup >/dev/null || { echo "FAIL: building the program failed"; exit 1; }
DESTDIR=$destdir cmake --install "$build" >/dev/null || { echo "FAIL: cmake --install failed"; exit 1; }
prefix=$destdir$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")

[ -x "$prefix/bin/mdq20-setup" ] || fail "bin/mdq20-setup missing or not executable"

# The program names its module by a path from its own folder; a module is not run, so not executable.
module=$(strings -a "$prefix/bin/mdq20-setup" | grep -m1 '/mdq20-access\.so$')
if [ -z "$module" ]; then
    fail "the program names no accessibility module"
elif [ ! -f "$prefix/bin/$module" ]; then
    fail "the accessibility module is not at bin/$module: $(cd "$prefix" && find . -name 'mdq20-access*')"
else
    [ "$(stat -c %a "$prefix/bin/$module")" = 644 ] || fail "the module's mode is $(stat -c %a "$prefix/bin/$module"), not 644"
fi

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

page="$prefix/share/man/man1/mdq20-setup.1.gz"
if [ -f "$page" ]; then
    # A whole gzip stream holding the program's page of section 1.
    gzip -t "$page" 2>/dev/null && gzip -dc "$page" | head -n1 | grep -q '^\.TH MDQ20-SETUP 1 ' ||
        fail "$page is not the program's manual page"
else
    fail "share/man/man1/mdq20-setup.1.gz missing"
fi
[ -f "$prefix/share/doc/mdq20-setup/changelog.Debian.gz" ] || fail "share/doc/mdq20-setup/changelog.Debian.gz missing"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
