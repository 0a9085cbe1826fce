#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots from the real program on a virtual
# X server with a window manager (openbox), as a user sees it: the main window
# in two themes and at its narrowest, the start menu with a submenu open, the
# four pages of the settings panel, a page set for long writing, a typeset
# chapter, the writing calendar, and the small windows and message boxes
# (password, relay, find, replace, common phrases, custom background). Each
# view starts Penvox in a fresh run directory of its own, with the settings
# that show it, and drives it with xdotool. A window is taken with the frame
# the window manager draws around it.
#   scripts/screenshots.sh [PENVOX] [OUTPUT_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
penvox=$(realpath "${1:-build/penvox}")
out=$(realpath -m "${2:-docs/screenshots}")
mkdir -p "$out"
for tool in Xvfb openbox xdotool xwininfo xprop import iconv xclip; do
    command -v "$tool" >/dev/null || {
        echo "needs $tool (apt-get install xvfb openbox xdotool x11-utils imagemagick xclip)" >&2
        exit 1
    }
done

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display itself and names it once it takes connections.
Xvfb -displayfd 3 -screen 0 1400x950x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

# setting.ini of a started installation, in GBK with CR LF, plus extra lines:
#   settings BACKGROUND TEXT THEME HEADER [WIDTH] [EXTRA LINES...]
settings() {
    local background=$1 text=$2 theme=$3 header=$4 width=${5:-1118}
    shift 4
    [ $# -gt 0 ] && shift
    {
        printf '[文本设置]\r\nfirst=真\r\n背景颜色=%s\r\n文本颜色=%s\r\n' "$background" "$text"
        printf '[软件设置]\r\n高度=839\r\n宽度=%s\r\n状态栏=显示\r\n检查更新=假\r\n按钮类型=%s\r\n顶图类型=%s\r\n自动保存=真\r\n' \
            "$width" "$theme" "$header"
        for line in "$@"; do printf '%s\r\n' "$line"; done
    } | iconv -f UTF-8 -t GB18030
}

# The points total 600, encrypted under the fixed key as the program stores it
# (penvox-cli encrypt of the text "600" with no password, in hex).
points600=('[运行情况]' '运行=hex:6e9fe3')

# start SETTINGS_ARGS... [-- PROGRAM_ARGS...]: Penvox in a run directory of its
# own; sets $pid, $dir and $window (the main window).
start() {
    local setting_args=() program_args=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do setting_args+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    program_args=("$@")
    dir=$(mktemp -d -p "$work")
    cp "$penvox" "$dir/penvox"
    settings "${setting_args[@]}" >"$dir/setting.ini"
    # A writing record for the calendar's picture, when one is given.
    if [ -n "${RECORD:-}" ]; then cp "$RECORD" "$dir/写作记录.csv"; fi
    (cd "$dir" && XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/runtime" exec ./penvox "${program_args[@]}" \
        >"$dir/log" 2>&1) &
    pid=$!
    mkdir -p "$dir/runtime" && chmod 700 "$dir/runtime"
    window=$(wait_for "^Penvox Pro")
    sleep 1
}

stop() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    sleep 0.3
}

# wait_for PATTERN: the visible window of Penvox whose title matches the pattern.
wait_for() {
    local found=""
    for _ in $(seq 50); do
        found=$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | tail -1 || true)
        [ -n "$found" ] && break
        sleep 0.2
    done
    [ -n "$found" ] || { echo "no window \"$1\" came up" >&2; return 1; }
    echo "$found"
}

# act XDOTOOL_ARGS...: one action, then time for the program to answer it.
act() {
    xdotool "$@"
    sleep 0.6
}

# grab NAME WINDOW: the window with the frame the window manager drew round it.
grab() {
    local name=$1 id=$2 x y w h extents left=0 right=0 top=0 bottom=0
    sleep 0.4
    x=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ {print $4}')
    w=$(xwininfo -id "$id" | awk '/Width:/ {print $2}')
    h=$(xwininfo -id "$id" | awk '/Height:/ {print $2}')
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] && IFS=, read -r left right top bottom <<<"$extents"
    import -window root -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" +repage \
        "$out/$name.png"
    echo "$out/$name.png"
}

# The start menu pops up under the start button; with no writing under way its
# fifth enabled item is "扩展工具" (after 打开文件, 最近打开, 打开新窗口 and 新建;
# "编辑" is disabled), and "Right" opens the submenu on its first item.
tools_menu() {
    act mousemove --window "$window" 18 48 click 1
    act key Down Down Down Down Down Right
}

# Writing a temporary text with a line in it.
start_writing() {
    act mousemove --window "$window" 300 48 click 1
    act type --delay 40 '第一章 夏夜'
    act key Return
    act type --delay 40 '窗外的蝉声一阵紧似一阵。'
}

start 0 0 0 1
grab main-dark "$window"
stop

# A title typed and the writing started, in the summer theme.
start 4832773 1 1 6
start_writing
grab main-summer "$window"
stop

# The narrowest window: the caption stays readable beside "开始书写".
start 0 0 0 1 400
grab main-narrow "$window"
stop

# The start menu on the black theme with "扩展工具" open.
start 0 0 0 1
tools_menu
grab menu-start-dark "$window"
stop

start 0 0 0 1
act key F8
grab panel-features "$window"
stop

# The panel stands centred in the window; its second tab near (378, 247).
start 0 0 0 1 1118 "${points600[@]}"
act key F8
act mousemove --window "$window" 378 247 click 1
act mousemove --window "$window" 310 555 click 1
grab panel-points "$window"
stop

start 0 0 0 1
act key F1
grab panel-support "$window"
stop

# A chapter pasted in and typeset with Ctrl+Shift+L, in the summer theme.
start 4832773 1 1 6
start_writing
act key ctrl+End Return
printf '  夜里下了雪,很大.窗外的路灯一盏一盏亮起来,像有人沿着街慢慢走过去...\n\n\n他说"冷",又说"可是好看".\n她笑了:"那就多看一会儿吧!"\n\n  圆周率3.14,他却只记得小数点后两位.' |
    xclip -selection clipboard -i
act key ctrl+v
act key ctrl+shift+l
grab typeset "$window"
stop

# The writing calendar after two months of writing (a record made up for the
# picture), opened by a click on the writing clock's pane.
python3 - >"$work/record.csv" <<'PY'
import datetime, random
random.seed(7)
today = datetime.date.today()
print("日期,字数,分钟")
for back in range(75, -1, -1):
    day = today - datetime.timedelta(days=back)
    if random.random() < 0.8:
        print(f"{day.isoformat()},{random.choice([800, 1500, 2400, 3100, 3600, 4200])},{random.randint(20, 150)}")
PY
RECORD="$work/record.csv" start 4832773 1 1 6
read -r _ _ _ height <<<"$(xwininfo -id "$window" | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print 0, 0, w, h}')"
act mousemove --window "$window" 270 $((height - 8)) click 1
grab calendar "$(wait_for "^写作日历$")"
stop

# The fourth tab, 版式, right of 技术支持.
start 0 0 0 1
act key F8
act mousemove --window "$window" 523 247 click 1
grab panel-layout "$window"
stop

# A page for long writing: twice the line height, half a line after each
# paragraph, a column of 40 characters in the middle of the wide window.
start 16777215 1 0 0 1366 '[版式]' '行高=20' '段间距=5' '版心宽度=40'
grab page-column "$window"
stop

# An encrypted document given on the command line asks for its password.
: >"$work/笔记.pxt"
start 0 0 0 1 -- "$work/笔记.pxt"
grab password "$(wait_for "^pxt密码输入$")"
stop

# "P穿越" is the last item of "扩展工具" ("打印文本" is disabled while idle).
start 0 0 0 1
tools_menu
act key Down Down Down Down Down Down Return
grab relay "$(wait_for "^P穿越 v2.0$")"
stop

# "个性背景" opens for 500 points and more; below that it is refused.
start 0 0 0 1 1118 "${points600[@]}"
tools_menu
act key Down Down Down Down Down Return
grab background "$(wait_for "^个性化 v1.2$")"
stop

start 0 0 0 1
tools_menu
act key Down Down Down Down Down Return
grab background-refused "$(wait_for "^信息：$")"
stop

# The common phrases, saved.
start 0 0 0 1
tools_menu
act key Return
phrases=$(wait_for "^设置常用语 一键输入，如此轻松$")
grab phrases "$phrases"
act mousemove --window "$phrases" 440 18 click 1
grab phrases-saved "$(wait_for "^Penvox$")"
stop

# Find and replace while writing; a search that finds nothing.
start 0 0 0 1
start_writing
act key ctrl+f
find=$(wait_for "^查找$")
grab find "$find"
act type --delay 40 '秋雨'
act key Return
grab find-not-found "$(wait_for "^记事本$")"
act key Return
act key Escape
act windowactivate --sync "$window"
act key ctrl+h
grab replace "$(wait_for "^替换$")"
stop
