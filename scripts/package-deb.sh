#!/usr/bin/env bash
# Builds the Debian package of Penvox: an optimised build in build-deb/,
# packed by CPack into build-deb/penvox_<version>_<arch>.deb. Install it with
#   sudo apt-get install ./build-deb/penvox_*.deb
# which also brings in the libraries and fonts it depends on.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# The package's library dependencies are read from the executables by
# dpkg-shlibdeps.
if ! command -v dpkg-shlibdeps > /dev/null; then
  echo "dpkg-shlibdeps is missing: install dpkg-dev (apt-get install dpkg-dev)" >&2
  exit 1
fi

cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENVOX_TESTS=OFF -DPENVOX_BENCH=OFF > /dev/null
cmake --build build-deb -j"$(nproc)"
rm -f build-deb/penvox_*.deb
(cd build-deb && cpack -G DEB)

deb=$(find build-deb -maxdepth 1 -name "penvox_*.deb" -print -quit)
if [ -z "$deb" ]; then
  echo "cpack did not produce a .deb in build-deb/" >&2
  exit 1
fi
echo "Built $(pwd)/$deb"
