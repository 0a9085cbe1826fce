#!/bin/sh
# penvox-cli never writes over a file in place, where a failure half-way
# would leave neither the old content nor the new: when the file's folder
# takes no new file (so nothing can be written beside it and renamed over
# it), encrypt refuses, says why, and the file keeps its content.
#   no_new_files.sh PATH/TO/penvox-cli
set -u
cli=${1:?usage: no_new_files.sh PATH/TO/penvox-cli}
. "$(dirname "$0")/common.sh"

locked=$work/locked
mkdir "$locked"
printf 'the old document' >"$locked/out.pxt"
printf 'a new text' >"$work/in.txt"
# A folder that takes no new file: immutable for root, whom permission bits
# do not stop; without write permission for anyone else.
if [ "$(id -u)" -eq 0 ]; then
    lock() { chattr +i "$locked"; }
    unlock() { chattr -i "$locked"; }
else
    lock() { chmod 555 "$locked"; }
    unlock() { chmod 755 "$locked"; }
fi
if ! lock 2>/dev/null; then
    echo "skipped: this file system cannot refuse new files in a folder"
    exit 77
fi
trap 'unlock; rm -rf "$work"' EXIT INT TERM

"$cli" encrypt "$work/in.txt" -o "$locked/out.pxt" >"$work/out" 2>"$work/err"
got=$?
[ "$got" -eq 1 ] || fail "encrypt into the locked folder: exit code $got, expected 1"
grep -q "cannot write \"$locked/out.pxt\": 文件夹中不能新建临时文件（.*）；为了不损坏原文件，没有直接改写它" "$work/err" ||
    fail "encrypt into the locked folder: standard error: $(cat "$work/err")"
[ "$(cat "$locked/out.pxt")" = "the old document" ] || fail "the file in the locked folder now holds $(hex "$locked/out.pxt")"
[ "$(ls -A "$locked")" = out.pxt ] || fail "the locked folder holds $(ls -A "$locked")"

unlock
finish no_new_files
