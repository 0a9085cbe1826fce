#!/bin/sh
# Builds the Debian package in a Release build of its own and has lintian
# judge it: no error and no warning may remain (informational tags may).
#
#   sh packaging/check-deb.sh SOURCE_DIR BUILD_DIR
#
# BUILD_DIR is reused between runs, so only the first run compiles everything.
set -u
source=${1:?usage: check-deb.sh SOURCE_DIR BUILD_DIR}
build=${2:?usage: check-deb.sh SOURCE_DIR BUILD_DIR}

if ! command -v lintian >/dev/null 2>&1; then
  echo "FAIL: lintian is not installed (apt-get install lintian)"
  exit 1
fi
mkdir -p "$build" || exit 1
if ! "$source/scripts/package-deb.sh" "$build" >"$build/package.log" 2>&1; then
  echo "FAIL: the package could not be built:"
  tail -n 40 "$build/package.log"
  exit 1
fi
deb=$(find "$build" -maxdepth 1 -name "penvox_*.deb" -print -quit)
echo "package: $deb"

# Run as root (a container), lintian says it would rather not; that is no tag.
lintian --fail-on error,warning --display-level '>=info' "$deb" >"$build/lintian.log" 2>&1
status=$?
grep -v '^running with root privileges' "$build/lintian.log"
if [ "$status" -ne 0 ]; then
  echo "FAIL: lintian reports errors or warnings (above)"
  exit 1
fi
echo "lintian accepts $(basename "$deb")"
