#!/usr/bin/env bash
# Installs the Debian 12 packages that Bexaro needs and are missing.
# Usage: tools/install-dependencies.sh [run|web|test]   (web adds what the browser's site is
# built with; test adds what the tests need, the web build's included)
set -eu
# librsvg2-bin renders the icons, scdoc writes the manual page; dpkg-dev and
# file let CPack build the .deb (dpkg-shlibdeps finds its dependencies);
# gettext makes the message catalogues and translates the desktop entry and
# the AppStream metadata; qt6-translations-l10n has Qt's own words (its
# dialogs' buttons) in the user's language; libgmp-dev gives the float
# engine its exact decimals; librapidxml-dev reads the pages' markup.
build=(cmake ninja-build g++ pkg-config librapidxml-dev libcli11-dev nlohmann-json3-dev libgmp-dev
       qt6-base-dev libgl-dev libxcb1-dev libncurses-dev fonts-dejavu-core
       librsvg2-bin scdoc dpkg-dev file gettext qt6-translations-l10n)
# The package's test validates what it unpacks (desktop-file-utils, appstream,
# lintian, man-db); the Wayland test runs the window on weston with qt6-wayland;
# the accessibility test reads the window over AT-SPI on a private D-Bus;
# locales-all has the locales the translation tests and the terminal's
# double-width tests run under; bench/window_first_content.sh hears the first
# paint through the X damage extension and starts a session bus (dbus); the web
# build (cmake --workflow --preset ci-web) compiles with emscripten, takes the
# float engine's exact integers from Boost (libboost-dev, headers only) and runs
# its tests on node, against a native build of its own, and in headless Chromium
# through chromium-driver and Selenium.
web=(emscripten libboost-dev nodejs)
testing=(clang-14 libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev "${web[@]}"
         chromium chromium-driver python3-selenium
         xvfb xauth xdotool xclip x11-utils imagemagick tmux hyperfine
         desktop-file-utils appstream lintian man-db weston qt6-wayland
         dbus-daemon at-spi2-core python3-pyatspi clang-format jq locales-all
         dbus libx11-dev libxdamage-dev libxfixes-dev)
wanted=("${build[@]}")
[[ "${1:-run}" == web ]] && wanted+=("${web[@]}")
[[ "${1:-run}" == test ]] && wanted+=("${testing[@]}")

missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
((${#missing[@]} == 0)) && exit 0

echo "Installing: ${missing[*]}"
sudo=()
((EUID == 0)) || sudo=(sudo)
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
