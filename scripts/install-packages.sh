#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Quillon need.
set -euo pipefail

packages=(
    ca-certificates cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
    qt6-base-dev qt6-serialport-dev libgl-dev fonts-dejavu-core fonts-wqy-microhei
    libxlsxwriter-dev libminizip-dev zlib1g-dev python3-openpyxl
    fonts-liberation2 fonts-wqy-zenhei
    libxcb1-dev xvfb xauth locales
)

# The window tests also run under the Chinese locale, which Debian builds on request.
ensure_zh_locale() {
    locale -a 2>/dev/null | grep -qix 'zh_CN.utf8' && return 0
    "${as_root[@]}" sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -qx 'zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
    "${as_root[@]}" locale-gen >/dev/null
}

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    "${as_root[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
ensure_zh_locale
