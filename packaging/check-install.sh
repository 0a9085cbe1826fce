#!/bin/sh
# Installs a built Penvox into a fresh temporary prefix and checks that the
# desktop sees a whole program there: both executables, the menu entry, the
# icon, the software-centre entry, the .pxt type, the man pages and the
# manual, each accepted by Debian's own validators.
#
#   sh packaging/check-install.sh BUILD_DIR
#
# The validators come from desktop-file-utils, appstream and shared-mime-info.
# Exits 0 when everything holds; otherwise names every failure and exits 1.
set -u

build=${1:?usage: check-install.sh BUILD_DIR}
cmake=${CMAKE:-cmake}

prefix=$(mktemp -d "${TMPDIR:-/tmp}/penvox-install.XXXXXX") || exit 1
work=$(mktemp -d "${TMPDIR:-/tmp}/penvox-check.XXXXXX") || exit 1
trap 'rm -rf "$prefix" "$work"' EXIT

failures=0
pass() { echo "ok:   $1"; }
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

need_tool() {
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "FAIL: $1 is not installed (apt-get install $2)"
    exit 1
  fi
}
need_tool desktop-file-validate desktop-file-utils
need_tool update-desktop-database desktop-file-utils
need_tool appstreamcli appstream
need_tool update-mime-database shared-mime-info

if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  echo "FAIL: cmake --install $build did not succeed:"
  cat "$work/install.log"
  exit 1
fi
echo "installed into $prefix"

share=$prefix/share
desktop=$share/applications/penvox.desktop
metainfo=$share/metainfo/io.github.penvox.penvox.metainfo.xml
mime=$share/mime/packages/penvox.xml

# Everything in its place.
for file in bin/penvox bin/penvox-cli; do
  if [ -x "$prefix/$file" ]; then pass "$file is installed and executable"; else fail "$file is missing or not executable"; fi
done
for file in \
  share/applications/penvox.desktop \
  share/icons/hicolor/scalable/apps/penvox.svg \
  share/metainfo/io.github.penvox.penvox.metainfo.xml \
  share/mime/packages/penvox.xml \
  share/man/man1/penvox.1.gz \
  share/man/man1/penvox-cli.1.gz \
  share/doc/penvox/manual.md \
  share/doc/penvox/copyright \
  share/doc/penvox/changelog.gz; do
  if [ -s "$prefix/$file" ]; then pass "$file is installed"; else fail "$file is missing or empty"; fi
done

# The installed command-line tool runs.
if [ -x "$prefix/bin/penvox-cli" ]; then
  if "$prefix/bin/penvox-cli" --help >"$work/help.txt" 2>&1 && grep -q '^Usage:' "$work/help.txt"; then
    pass "bin/penvox-cli --help runs"
  else
    fail "bin/penvox-cli --help did not print its usage:"
    cat "$work/help.txt"
  fi
fi

# The installed program answers --version (without a display).
if [ -x "$prefix/bin/penvox" ]; then
  if "$prefix/bin/penvox" --version >"$work/version.txt" 2>&1 && grep -q '^Penvox [0-9]' "$work/version.txt"; then
    pass "bin/penvox --version prints $(cat "$work/version.txt")"
  else
    fail "bin/penvox --version did not print its version:"
    cat "$work/version.txt"
  fi
fi

# The menu entry.
if [ -f "$desktop" ]; then
  if desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 && ! [ -s "$work/desktop.log" ]; then
    pass "desktop-file-validate accepts penvox.desktop"
  else
    fail "desktop-file-validate rejects penvox.desktop:"
    cat "$work/desktop.log"
  fi
  # Penvox is the handler of its own documents and of plain text.
  mkdir -p "$work/applications"
  cp "$desktop" "$work/applications/"
  if update-desktop-database "$work/applications" >"$work/udd.log" 2>&1 &&
    grep -q '^application/x-penvox-pxt=.*penvox\.desktop' "$work/applications/mimeinfo.cache" &&
    grep -q '^text/plain=.*penvox\.desktop' "$work/applications/mimeinfo.cache"; then
    pass "penvox.desktop handles application/x-penvox-pxt and text/plain"
  else
    fail "update-desktop-database does not list penvox.desktop for application/x-penvox-pxt and text/plain:"
    cat "$work/udd.log" "$work/applications/mimeinfo.cache" 2>/dev/null
  fi
fi

# The software-centre entry, alone and together with the desktop entry and
# icon it names.
if [ -f "$metainfo" ]; then
  # Pedantic: every hint counts. The screenshots' addresses are not fetched
  # (the suite runs without a network).
  if appstreamcli validate --pedantic --no-net "$metainfo" >"$work/metainfo.log" 2>&1; then
    pass "appstreamcli validate --pedantic accepts the metainfo"
  else
    fail "appstreamcli validate rejects the metainfo:"
    cat "$work/metainfo.log"
  fi
  if appstreamcli validate-tree --pedantic --no-net "$prefix" >"$work/tree.log" 2>&1; then
    pass "appstreamcli validate-tree accepts the installed tree"
  else
    fail "appstreamcli validate-tree rejects the installed tree:"
    cat "$work/tree.log"
  fi
fi

# The .pxt type: a MIME database built from the installed package file alone
# must know it, by its glob.
if [ -f "$mime" ]; then
  mkdir -p "$work/mime/packages"
  cp "$mime" "$work/mime/packages/"
  if update-mime-database "$work/mime" >"$work/mime.log" 2>&1 &&
    [ -f "$work/mime/application/x-penvox-pxt.xml" ] &&
    grep -q '^[0-9]*:application/x-penvox-pxt:\*\.pxt' "$work/mime/globs2"; then
    pass "update-mime-database registers application/x-penvox-pxt for *.pxt"
  else
    fail "update-mime-database does not register application/x-penvox-pxt:"
    cat "$work/mime.log"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all install checks passed"
