#!/usr/bin/env bash
# Installs the Debian packages Quarvix needs to build, run and test, skipping those that
# are already there. Runs as root here; elsewhere it goes through sudo.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-private-dev libqscintilla2-qt6-dev libboost-regex-dev libpcre2-dev
  fonts-wqy-microhei qt6-translations-l10n
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth xdotool xclip x11-utils x11-apps bc libx11-dev openbox inotify-tools xcompmgr
  weston xwayland qt6-wayland
  desktop-file-utils appstream dpkg-dev lintian file python3
  ccache clang libclang-rt-14-dev
  git mmdebstrap mount mawk
)

# --list prints the packages, one a line, for the check that every program the tests run
# comes from one of them (tests/tools/declared_programs_test.sh).
if [ "${1:-}" = --list ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
