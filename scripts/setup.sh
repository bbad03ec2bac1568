#!/usr/bin/env bash
# Installs the Debian packages the build needs, if any is missing.
set -euo pipefail

# clang and its runtimes (libFuzzer, the sanitizers) build the clang and fuzz runs;
# Qt 6 (and the GL headers its CMake files ask for) is the window's platform;
# doxygen makes the reference; pkg-config, dpkg-dev and file check the install;
# debhelper builds the Debian packages (dpkg-buildpackage, debian/rules),
# groff and man-db check the programs' manual pages and lintian the packages;
# ccache keeps the test command's builds from compiling a file twice;
# xvfb and xdotool run the tests that type into a shown form through a real X server;
# libxtst-dev builds the benchmark that presses keys under it; libsqlite3-dev
# is the data layer's embedded database; libpq-dev is its PostgreSQL client and
# postgresql the server the tests start of their own; at-spi2-core and
# python3-pyatspi give the accessibility test a real assistive-technology bus
# to read the shown form from, and orca the screen reader whose logged speech
# a test checks; abigail-tools (abidw, abidiff) checks the libraries' ABI
# against the baseline in abi/.
packages=(cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libbenchmark-dev locales python3-pil doxygen
          pkg-config dpkg-dev debhelper file qt6-base-dev libgl-dev groff-base man-db lintian ccache
          xvfb xdotool libxtst-dev libsqlite3-dev libpq-dev postgresql at-spi2-core python3-pyatspi orca
          abigail-tools)
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
