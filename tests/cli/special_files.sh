#!/bin/sh
# penvox-cli given a named pipe, a device or a folder where it reads a
# document or the relay file: each command refuses it at once, saying why,
# with exit code 1, and never waits for a writer at the pipe's other end.
#   special_files.sh PATH/TO/penvox-cli
set -u
cli=${1:?usage: special_files.sh PATH/TO/penvox-cli}
. "$(dirname "$0")/common.sh"
XDG_RUNTIME_DIR=$work/runtime
export XDG_RUNTIME_DIR

# refused WHAT SHOWN_PATH ARGS...: penvox-cli ARGS ends within ten seconds
# with exit code 1, prints nothing and says it cannot read SHOWN_PATH because
# it is no regular file.
refused() {
    what=$1 shown=$2 reason=${REASON:-"cannot read \"$2\": 这不是普通文件"}
    shift 2
    timeout 10 "$cli" "$@" </dev/null >"$work/out" 2>"$work/err"
    got=$?
    if [ "$got" -eq 124 ]; then
        fail "$what: still waiting after ten seconds"
        return
    fi
    [ "$got" -eq 1 ] || fail "$what: exit code $got, expected 1"
    grep -qF "$reason" "$work/err" || fail "$what: standard error: $(cat "$work/err")"
    [ -s "$work/out" ] && fail "$what: printed $(hex "$work/out")"
}

for name in pipe.txt pipe.pxt pipe.docx; do mkfifo "$work/$name"; done
refused "count of a pipe" "$work/pipe.txt" count "$work/pipe.txt"
refused "count of a pipe named .docx" "$work/pipe.docx" count "$work/pipe.docx"
refused "decrypt of a pipe" "$work/pipe.pxt" decrypt "$work/pipe.pxt"
refused "encrypt from a pipe" "$work/pipe.txt" encrypt "$work/pipe.txt" -o "$work/out.pxt"
[ -e "$work/out.pxt" ] && fail "encrypt from a pipe wrote $work/out.pxt"
refused "relay send of a pipe" "$work/pipe.txt" relay send --timeout 1 "$work/pipe.txt"
refused "count of a device" /dev/zero count /dev/zero

# A pipe planted at the relay file: receive refuses it and leaves it there.
mkdir -m 700 "$XDG_RUNTIME_DIR" "$XDG_RUNTIME_DIR/penvox"
relay=$XDG_RUNTIME_DIR/penvox/p穿越.txt
mkfifo "$relay"
REASON="relay receive: P穿越文件不是普通文件" refused "relay receive of a pipe" "$relay" relay receive
[ -p "$relay" ] || fail "relay receive removed the pipe it refused"

finish special_files
