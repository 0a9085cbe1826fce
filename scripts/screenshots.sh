#!/usr/bin/env bash
# Takes the README's screenshots from the real program under a virtual X
# server: the main window in two themes and the three pages of the settings
# panel. Each view starts Penvox in a fresh run directory of its own, with the
# settings that show it, and drives it with xdotool.
#   scripts/screenshots.sh [PENVOX] [OUTPUT_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
penvox=$(realpath "${1:-build/penvox}")
out=$(realpath -m "${2:-docs/screenshots}")
mkdir -p "$out"
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb xdotool imagemagick)" >&2; exit 1; }
done

display=:97
Xvfb "$display" -screen 0 1400x950x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
sleep 1

# settings.ini of a started installation, in GBK with CR LF, plus extra lines.
settings() {
    {
        printf '[文本设置]\r\nfirst=真\r\n背景颜色=%s\r\n文本颜色=%s\r\n' "$1" "$2"
        printf '[软件设置]\r\n高度=839\r\n宽度=1118\r\n状态栏=显示\r\n检查更新=假\r\n按钮类型=%s\r\n顶图类型=%s\r\n自动保存=真\r\n' "$3" "$4"
    } | iconv -f UTF-8 -t GB18030
}

# shot NAME BACKGROUND TEXT THEME HEADER [XDOTOOL ACTIONS...]
shot() {
    local name=$1 background=$2 text=$3 theme=$4 header=$5
    shift 5
    local dir
    dir=$(mktemp -d)
    cp "$penvox" "$dir/penvox"
    settings "$background" "$text" "$theme" "$header" >"$dir/setting.ini"
    (cd "$dir" && XDG_CONFIG_HOME="$dir/config" exec ./penvox >/dev/null 2>&1) &
    local pid=$!
    local window=""
    for _ in $(seq 50); do
        window=$(xdotool search --all --onlyvisible --pid "$pid" --name "Penvox Pro" 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || { echo "Penvox did not open for $name" >&2; return 1; }
    sleep 1
    for action in "$@"; do
        eval "xdotool $action"
        sleep 0.6
    done
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$name.png"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    sleep 0.3
    rm -rf "$dir"
    echo "$out/$name.png"
}

shot main-dark 0 0 0 1
# A title typed and the writing started, in the summer theme.
shot main-summer 4832773 1 1 6 'mousemove --window $window 300 48 click 1' "type --delay 40 '第一章 夏夜'" \
    "key Return" "type --delay 40 '窗外的蝉声一阵紧似一阵。'"
shot panel-features 0 0 0 1 "key F8"
# The panel stands centred in the window; its second tab near (378, 247).
shot panel-points 0 0 0 1 "key F8" 'mousemove --window $window 378 247 click 1' 'mousemove --window $window 310 555 click 1'
shot panel-support 0 0 0 1 "key F1"
