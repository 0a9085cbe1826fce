#!/usr/bin/env bash
# A first start of the real program on an X server (run it under xvfb-run):
# from an empty run directory the licence and the wizard "第一次使用" come up;
# after "我接受" and "开始使用" the main window appears and setting.ini holds
# first=真; the second start shows no wizard.
#   first_start.sh PATH/TO/penvox
set -u
penvox=${1:?usage: first_start.sh PATH/TO/penvox}
dir=$(mktemp -d)
trap 'kill $pid 2>/dev/null; rm -rf "$dir"' EXIT
cp "$penvox" "$dir/penvox"
export XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache" QT_QPA_PLATFORM=xcb

fail() { echo "FAIL: $*" >&2; exit 1; }
# wait_for NAME SECONDS: the visible window of the program with this title.
wait_for() {
    for _ in $(seq $(($2 * 5))); do
        found=$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.2
    done
    return 1
}

(cd "$dir" && exec ./penvox) &
pid=$!
licence=$(wait_for "许可协议" 20) || fail "no licence window on a first start"
xdotool mousemove --window "$licence" 215 334 click 1
wizard=$(wait_for "第一次使用" 10) || fail "no wizard after accepting the licence"
xdotool mousemove --window "$wizard" 388 462 click 1  # "开始使用" (354, 472 in its group at -11, -24)
wait_for "Penvox Pro" 40 >/dev/null || fail "the main window did not appear after the wizard"
iconv -f GB18030 -t UTF-8 "$dir/setting.ini" | grep -q "^first=真" || fail "setting.ini does not hold first=真"
kill $pid; wait $pid 2>/dev/null

(cd "$dir" && exec ./penvox) &
pid=$!
wait_for "Penvox Pro" 20 >/dev/null || fail "the main window did not appear on the second start"
[ -z "$(xdotool search --all --onlyvisible --pid "$pid" --name "第一次使用" 2>/dev/null)" ] || fail "the wizard came back"
echo "first start: wizard, then the main window; second start: straight to the main window"
