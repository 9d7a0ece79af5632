#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Belvane need.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-multimedia-dev qt6-pdf-dev gstreamer1.0-plugins-base libgl-dev
  libsqlite3-dev libicu-dev libplist-dev libzip-dev libssl-dev
  # Phone photos: HEIC/HEIF and WebP.
  libheif-dev libwebp-dev
  # The claim spreadsheet.
  libxlsxwriter-dev
  # The calendar export.
  libical-dev
  # Labels: QR codes drawn with libqrencode, codes read from pictures with ZXing-C++.
  libqrencode-dev libzxing-dev
  sqlite3 fonts-dejavu-core clang-format clang-tidy git
  dpkg-dev desktop-file-utils appstream qt6-l10n-tools qt6-translations-l10n
  # Looking at the real window and at exported reports: a display, a window manager,
  # screenshots and key presses, PDF pages as text and pictures.
  xvfb xauth openbox imagemagick xdotool poppler-utils
  # Desktop reminders: a private session bus for their tests, a notification daemon to see
  # them, and a parser that checks the exported calendar.
  dbus-daemon dbus-bin dunst python3-icalendar
  # Reading the claim spreadsheet back in its test.
  python3-openpyxl
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
