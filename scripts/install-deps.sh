#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when all are present.
set -euo pipefail

build_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libqt6sql6-mysql libqt6sql6-sqlite qt6-serialport-dev
  qt6-charts-dev libqt6opengl6-dev qt6-webengine-dev
  libxlsxwriter-dev libminizip-dev libfreexl-dev libsimpleini-dev libsodium-dev libcups2-dev
  libmariadb-dev # the client library under Qt's MySQL driver: the watch for silent servers
  libgtest-dev libzint-dev sqlite3 mariadb-client libbenchmark-dev
  qt6-l10n-tools qt6-tools-dev # Qt's own texts in Indonesian, compiled at build
  locales # the id_ID source the tests make their Indonesian C-library locale from
)
test_packages=(
  mariadb-server socat cups cups-client cups-bsd prosody poppler-utils fonts-dejavu-core unzip zbar-tools

)

wanted=("${build_packages[@]}")
if [ "${1:-}" = "--tests" ]; then
  wanted+=("${test_packages[@]}")
fi

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
