#!/usr/bin/env bash
# Builds the Debian package from a Release configure of its own, checks it with
# lintian and dpkg-deb, installs it with apt, starts the installed program in a
# private X server until its main window shows the photograph, and removes the
# package again, leaving the installed packages as they were, also on failure.
# Needs root or password-less sudo, and a machine without the package installed;
# exits 77 (skipped) otherwise. Usage: debian_package.sh SOURCE BUILD VERSION METAINFO_NAME
set -u
source_dir=$1
build=$2
version=$3
metainfo=$4
mode=package
desktop=bare
source "$(dirname "$0")/xserver.sh"

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || { echo "SKIP: installing a package needs root or password-less sudo"; exit 77; }
    sudo="sudo -n"
fi
installed() { dpkg-query -W -f='${db:Status-Abbrev}' mdq20-setup 2>/dev/null | grep -q '^ii'; }
installed && { echo "SKIP: mdq20-setup is installed on this machine; the test only installs it where it is not"; exit 77; }
packages() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" {print $2}' | sort; }
before=$(packages)

# The trap removes what apt installed, and anything it brought along, after the program has ended.
we_installed=""
remove_package() {
    [ -n "$we_installed" ] || return 0
    $sudo apt-get remove -y -qq mdq20-setup >/dev/null 2>&1
    local extra
    extra=$(comm -13 <(echo "$before") <(packages))
    # shellcheck disable=SC2086 # one package name a word
    [ -z "$extra" ] || $sudo apt-get remove -y -qq $extra >/dev/null 2>&1
    if installed || [ "$(packages)" != "$before" ]; then
        echo "FAIL ($mode): removing the package did not leave the installed packages as they were"
        exit 1
    fi
}
trap 'cleanup; remove_package' EXIT

# The package: configure, build and pack in Release.
rm -f "$build"/mdq20-setup_*.deb
{ cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release && cmake --build "$build" -j"$(nproc)" &&
    (cd "$build" && cpack -G DEB); } >"$work/build.log" 2>&1 ||
    { tail -n 30 "$work/build.log"; fail "building the package failed"; }
arch=$(dpkg --print-architecture)
deb="$build/mdq20-setup_${version}-1_${arch}.deb"
[ -f "$deb" ] || fail "cpack made no $(basename "$deb"): $(ls "$build"/*.deb 2>/dev/null)"
dpkg-deb -I "$deb"

# lintian, pedantic tags and information included: nothing but overridden tags.
lintian --pedantic -I --fail-on error,warning,info,pedantic "$deb" 2>&1 | grep -v "running with root privileges"
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian found tags that are not overridden"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = mdq20-setup ] && [ "$(field Version)" = "$version-1" ] && [ "$(field Architecture)" = "$arch" ] ||
    fail "control fields: $(field Package) $(field Version) $(field Architecture)"
# The libraries found by dpkg-shlibdeps and the fonts the program renders with.
depends=$(field Depends)
for need in libx11-6 libfreetype6 libfontconfig1 libjpeg62-turbo libpng16-16 fonts-dejavu-core fonts-liberation; do
    grep -Eq "(^|, )$need( |,|$)" <<<"$depends" || fail "Depends lacks $need: $depends"
done
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for size in 16 32 48 64 128 256; do icons+=" ./usr/share/icons/hicolor/${size}x${size}/apps/mdq20-setup.png"; done
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for path in ./usr/bin/mdq20-setup "./usr/lib/$multiarch/mdq20-setup/mdq20-access.so" \
    ./usr/share/applications/mdq20-setup.desktop $icons \
    ./usr/share/icons/hicolor/scalable/apps/mdq20-setup.svg "./usr/share/metainfo/$metainfo" \
    ./usr/share/man/man1/mdq20-setup.1.gz ./usr/share/doc/mdq20-setup/copyright ./usr/share/doc/mdq20-setup/changelog.Debian.gz; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done

# Installed the way a technician does it. apt reads a local file as its own user, so the copy is readable by all.
mkdir -m 755 "$work/apt" && install -m 644 "$deb" "$work/apt/"
we_installed=yes
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$work/apt/$(basename "$deb")" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get install failed"; }
[ "$(/usr/bin/mdq20-setup --version | head -n1)" = "mdq20-setup $version" ] || fail "the installed program is not version $version"

/usr/bin/mdq20-setup >"$work/out" 2>&1 &
pids+=($!)
visible() { xdotool search --onlyvisible --name "^$1\$"; }
wait_for 20 visible Setup || fail "the installed program showed no window titled Setup: $(cat "$work/out")"
main=$(visible Setup | head -n1)
# The help window opens over the middle at start; taking it away shows the photograph under it.
help="Instructions for Settings utility"
wait_for 10 visible "$help" || fail "the help window did not appear"
xdotool windowunmap --sync "$(visible "$help" | head -n1)"
# Share of green pixels (green above red and blue) in the middle of the main window.
green_share() {
    import -window "$main" "$work/shot.png" 2>/dev/null &&
        convert "$work/shot.png" -gravity center -crop 40%x20%+0+0 +repage -fx 'g > r && g > b' -format '%[fx:mean]' info:
}
mostly_green() { awk -v share="$(green_share)" 'BEGIN { exit !(share > 0.5) }'; }
wait_for 10 mostly_green || fail "the middle of the main window is not the photograph (green share $(green_share))"
echo "green share in the middle: $(green_share)"
echo "PASS"
