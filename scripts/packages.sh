# Installs the Debian packages named in the arguments that are not installed yet.
# Sourced by the build scripts; uses sudo only when not running as root.
install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

BUILD_PACKAGES=(build-essential cmake pkg-config libx11-dev libfreetype-dev libfontconfig-dev
    libjpeg-dev libpng-dev libxkbcommon-dev fonts-dejavu-core fonts-liberation libatk1.0-dev libatk-bridge2.0-dev)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool openbox xfwm4 metacity dbus weston xwayland
    x11-utils imagemagick desktop-file-utils xclip x11-xkb-utils)
# xsettingsd publishes a scale through XSETTINGS, as a desktop's settings daemon does.
TEST_PACKAGES+=(xsettingsd)
# xrandr changes the screen's size under the running program.
TEST_PACKAGES+=(x11-xserver-utils)
# GNOME's and Plasma's window managers, as X11 window managers and as Wayland sessions with Xwayland;
# xfsettingsd is Xfce's clipboard manager, which keeps what a program copied after it ends.
TEST_PACKAGES+=(mutter kwin-x11 kwin-wayland xfce4-settings)
# Plasma's window decoration: without it KWin draws no frames at all.
TEST_PACKAGES+=(breeze)
# The Debian package test: file for CPack's library dependency search (dpkg-shlibdeps comes with
# build-essential's dpkg-dev), lintian to check the package, appstream to validate its metadata;
# librsvg2-bin renders the scalable icon to compare it with the pixel ones.
TEST_PACKAGES+=(file lintian appstream librsvg2-bin)
# The accessibility end-to-end test: the accessibility bus and its registry, and a screen reader's client library.
TEST_PACKAGES+=(at-spi2-core python3-pyatspi)
# What a screen reader says: Orca, speaking through speech-dispatcher's dummy module.
TEST_PACKAGES+=(orca speech-dispatcher)
# The contrast end-to-end test's stand-in settings portal is a few lines of GLib's D-Bus from Python.
TEST_PACKAGES+=(python3-gi)
# The fuzz targets: Debian's clang with its libFuzzer and sanitizer runtimes.
TEST_PACKAGES+=(clang-16 libclang-rt-16-dev)
# The start-up benchmark's floor also presents through MIT-SHM (libXext).
TEST_PACKAGES+=(libxext-dev)
