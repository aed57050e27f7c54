#!/usr/bin/env bash
# Installs the Debian packages Parvela builds and runs with, only those missing.
set -euo pipefail
# cups-client: lp, for the receipt printer; qt6-translations-l10n: Qt's own
# dialogs and buttons in Portuguese; the GStreamer plugins: Qt's camera reads a
# webcam through them; libxcb1-dev, libxkbcommon-dev and libxkbcommon-x11-dev:
# the X server's keymap and the compose tables, for keys held around a box;
# xvfb, x11-xkb-utils and xdotool: the virtual X display, its Brazilian layout
# and the keys typed there, for the test of the keys read from the X server.
pacotes=(qt6-base-dev libqt6sql6-sqlite qt6-serialport-dev qt6-multimedia-dev libsodium-dev
         cmake ninja-build g++ pkg-config libsqlite3-dev
         libbenchmark-dev libfprint-2-dev libicu-dev libxcb1-dev libxkbcommon-dev libxkbcommon-x11-dev cups-client qt6-translations-l10n
         gstreamer1.0-plugins-base gstreamer1.0-plugins-good xvfb x11-xkb-utils xdotool)
faltam=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam+=("$p")
done
[ ${#faltam[@]} -eq 0 ] && exit 0
sudo_=""
[ "$(id -u)" -ne 0 ] && sudo_="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo_ apt-get update -qq
$sudo_ apt-get install -y -qq --no-install-recommends "${faltam[@]}"
