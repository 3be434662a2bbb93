#!/usr/bin/env bash
# Installs the Debian packages the project needs, skipping those already there.
# Usage: scripts/install-deps.sh [--test]   (--test adds what the tests and benchmarks use)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libopenal-dev
  libglm-dev nlohmann-json3-dev libssl-dev libcurl4-openssl-dev libsqlite3-dev
  libboost1.81-dev libpq-dev libicu-dev fonts-dejavu-core python3
  libgtest-dev libgmock-dev libbenchmark-dev libx11-dev libxext-dev
)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(postgresql xvfb wrk nginx-light curl clang libclang-rt-14-dev emscripten icu-devtools brotli nodejs dpkg-dev chromium openbox imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
