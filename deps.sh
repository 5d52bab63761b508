#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need; does nothing when they are all present. With
# --tests it also installs clang and its runtime, which the sanitized test build fuzzes with.
set -euo pipefail

packages=(g++ cmake make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev libsdl2-mixer-dev
  nlohmann-json3-dev libssl-dev libfontconfig1-dev fonts-ipafont-gothic fonts-symbola tzdata openssl
  libgtest-dev libgmock-dev libbenchmark-dev libv4l-dev
  zenity xdg-utils desktop-file-utils appstream)
if [ "${1:-}" = "--tests" ]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
