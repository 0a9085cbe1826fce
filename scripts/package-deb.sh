#!/usr/bin/env bash
# Builds the Debian package of Penvox from the optimised build ./run.sh makes
# in build/ (or the build folder given), reusing what is already built, and
# packs it with CPack into BUILD/penvox_<version>_<arch>.deb. Install it with
#   sudo apt-get install ./build/penvox_*.deb
# which also brings in the libraries and fonts it depends on.
#   scripts/package-deb.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

scripts/install-deps.sh
# The package's library dependencies are read from the executables by
# dpkg-shlibdeps.
if ! command -v dpkg-shlibdeps > /dev/null; then
  echo "dpkg-shlibdeps is missing: install dpkg-dev (apt-get install dpkg-dev)" >&2
  exit 1
fi

# The same configuration as ./run.sh's, so one build serves both.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENVOX_TESTS=OFF -DPENVOX_BENCH=OFF > /dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/penvox_*.deb
(cd "$build" && cpack -G DEB > /dev/null)

deb=$(find "$build" -maxdepth 1 -name "penvox_*.deb" -print -quit)
if [ -z "$deb" ]; then
  echo "cpack did not produce a .deb in $build/" >&2
  exit 1
fi
echo "Built $(realpath "$deb")"
