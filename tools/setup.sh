#!/usr/bin/env bash
# Installs what building, running and testing ZEB_Obj_List need on Debian 12, if it is missing.
# Run as root or with sudo; does nothing when everything is there already.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qtbase5-dev qttools5-dev qttools5-dev-tools qttranslations5-l10n
  # The same tree builds with Qt 6 too (-DZEB_QT_MAJOR=6), which tools/test.sh checks.
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  liberfa-dev
  zlib1g-dev # the tests build compressed replies with it
  xvfb xauth x11-apps imagemagick
  lighttpd
  appstream # appstreamcli validates the AppStream entry in the install test
  clang-14 libclang-rt-14-dev
  clang-format # the test script checks every C++ file against .clang-format
  locales
  tzdata # the sidereal-time tests run under several time zones
  dpkg-dev file # the package build: dpkg-shlibdeps finds the dependencies, file the programs
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# sudo starts its command with a clean environment, so the setting goes on its command line
# (env), not in front of sudo where it would be dropped.
SUDO=()
if [ "$(id -u)" -ne 0 ]; then SUDO=(sudo); fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  # The output stays visible: should a package still ask something, the question shows.
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
fi

# The tests format numbers under a decimal-comma locale and switch the interface to Russian.
for loc in de_DE.UTF-8 ru_RU.UTF-8 en_US.UTF-8; do
  if ! locale -a 2>/dev/null | grep -qi "^${loc%%.*}\.utf-\?8$"; then
    "${SUDO[@]}" sed -i -E "s/^# *(${loc} UTF-8)/\1/" /etc/locale.gen
    need_gen=1
  fi
done
if [ "${need_gen:-0}" = 1 ]; then "${SUDO[@]}" locale-gen; fi
