#!/usr/bin/env bash
# Under a window manager that draws frames (openbox), the find, replace and
# common-phrases windows are as large as designed frame included: 346 x 126,
# 387 x 176 and 480 x 65 from the frame's outer edge to its outer edge, so no
# empty band lies under their controls. The frame is known only once the
# window manager has framed a window, so this holds on the real desktop alone.
# Run it under xvfb-run:
#   outer_sizes.sh PATH/TO/penvox
set -u
penvox=${1:?usage: outer_sizes.sh PATH/TO/penvox}
command -v openbox >/dev/null || { echo "needs openbox (apt-get install openbox)"; exit 77; }
dir=$(mktemp -d)
pid=""
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $pid $wm 2>/dev/null; rm -rf "$dir"' EXIT
sleep 1
cp "$penvox" "$dir/penvox"
export XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache" XDG_RUNTIME_DIR="$dir/runtime" QT_QPA_PLATFORM=xcb
mkdir -m 700 "$dir/runtime"
# A started installation: no wizard, no update check.
printf '[文本设置]\r\nfirst=真\r\n[软件设置]\r\n检查更新=假\r\n' | iconv -f UTF-8 -t GB18030 >"$dir/setting.ini"

fail() { echo "FAIL: $*" >&2; exit 1; }
# wait_for PATTERN SECONDS: the visible window of the program whose title matches.
wait_for() {
    for _ in $(seq $(($2 * 5))); do
        found=$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | tail -1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.2
    done
    return 1
}
# outer WINDOW: its size with the frame the window manager drew, once it has.
outer() {
    local w h extents left=0 right=0 top=0 bottom=0
    for _ in $(seq 25); do
        extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
        [ -n "$extents" ] && break
        sleep 0.2
    done
    [ -n "$extents" ] && IFS=, read -r left right top bottom <<<"$extents"
    sleep 0.5  # the program fits its inside to the frame
    w=$(xwininfo -id "$1" | awk '/Width:/ {print $2}')
    h=$(xwininfo -id "$1" | awk '/Height:/ {print $2}')
    echo "$((w + left + right))x$((h + top + bottom))"
}
act() { xdotool "$@"; sleep 0.5; }

(cd "$dir" && exec ./penvox) &
pid=$!
main=$(wait_for "^Penvox Pro" 30) || fail "the main window did not appear"
sleep 1
# A temporary text: a title typed, then Enter.
act mousemove --window "$main" 300 48 click 1
act type --delay 30 'abc'
act key Return

act key ctrl+f
find=$(wait_for "^查找$" 10) || fail "Ctrl+F opened no find window"
size=$(outer "$find")
[ "$size" = 346x126 ] || fail "the find window is $size with its frame, not 346x126"
act key Escape

act windowactivate --sync "$main"
act key ctrl+h
replace=$(wait_for "^替换$" 10) || fail "Ctrl+H opened no replace window"
size=$(outer "$replace")
[ "$size" = 387x176 ] || fail "the replace window is $size with its frame, not 387x176"
act mousemove --window "$replace" 324 111 click 1  # 取消

# "设置常用语" is the first item of "扩展工具", the third enabled item of the
# start menu while writing.
act windowactivate --sync "$main"
act mousemove --window "$main" 18 48 click 1
act key Down Down Down Right Return
phrases=$(wait_for "^设置常用语 一键输入，如此轻松$" 10) || fail "the menu opened no common-phrases window"
size=$(outer "$phrases")
[ "$size" = 480x65 ] || fail "the common-phrases window is $size with its frame, not 480x65"
echo "find 346x126, replace 387x176, common phrases 480x65, frames included"
