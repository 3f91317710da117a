#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Quillon need.
set -euo pipefail

packages=(
    ca-certificates cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
    qt6-base-dev qt6-serialport-dev libgl-dev fonts-dejavu-core fonts-wqy-microhei
    libxlsxwriter-dev libminizip-dev libfreexl-dev python3-openpyxl
    fonts-liberation2 fonts-wqy-zenhei
    libxcb1-dev xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
