#!/usr/bin/env bash
# Installs the Debian 12 packages Penvox needs to build, run and test, when
# they are missing. Uses sudo for apt-get when not run as root.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-qpa-plugins
  libpcre2-dev libopencc-dev libzip-dev libpugixml-dev libxcb1-dev libuchardet-dev
  qt6-translations-l10n fonts-noto-cjk python3-markdown
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool openbox x11-utils xclip wmctrl imagemagick fonts-wqy-microhei poppler-utils
  pulseaudio pulseaudio-utils fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6 dbus-x11
  desktop-file-utils appstream shared-mime-info dpkg-dev lintian clang-format
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
