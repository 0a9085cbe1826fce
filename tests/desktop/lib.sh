# Shared steps of the desktop journeys: a private X server with openbox on
# it, the real program started from a fresh run folder of its own, and what a
# user does to it (clicks, keys) and sees of it (windows, text, pixels, files).
# A journey sources this file, calls journey_begin, and ends with journey_pass;
# `fail` ends it at once with a screenshot of the whole screen.
#   source lib.sh; journey_begin NAME PATH/TO/penvox [WIDTHxHEIGHT]
set -u

JOURNEY_NAME="" PENVOX="" RUN="" PID="" XVFB_PID="" WM_PID="" SCREEN_W=0 SCREEN_H=0

journey_cleanup() {
    {
        [ -n "$PID" ] && kill -KILL "$PID"
        [ -n "$WM_PID" ] && kill "$WM_PID"
        [ -n "$XVFB_PID" ] && kill "$XVFB_PID"
        wait
    } 2>/dev/null
    [ -n "$RUN" ] && rm -rf "$RUN"
}

# The folder the screenshots of failed journeys go to.
shots_dir() {
    local dir=${JOURNEY_SHOTS:-${TMPDIR:-/tmp}/penvox-journeys}
    mkdir -p "$dir" && echo "$dir"
}

screenshot() {  # screenshot FILE: the whole screen
    import -window root "$1" 2>/dev/null
}

fail() {
    local shot
    shot="$(shots_dir)/$JOURNEY_NAME-failed.png"
    screenshot "$shot"
    echo "FAIL ($JOURNEY_NAME): $*" >&2
    echo "  the screen at that moment: $shot" >&2
    if [ -n "$RUN" ] && [ -s "$RUN/penvox.log" ]; then
        echo "  the program's output:" >&2
        tail -20 "$RUN/penvox.log" | sed 's/^/    /' >&2
    fi
    exit 1
}

journey_pass() {
    echo "PASS ($JOURNEY_NAME): $*"
    exit 0
}

# journey_begin NAME PENVOX [WIDTHxHEIGHT]: an X server of that size (default
# 1400x950) on a free display, openbox managing it, and an empty run
# folder with the program beside it.
journey_begin() {
    JOURNEY_NAME=$1
    PENVOX=$(realpath "$2")
    local size=${3:-1400x950}
    SCREEN_W=${size%x*} SCREEN_H=${size#*x}
    [ -x "$PENVOX" ] || { echo "no program at $PENVOX" >&2; exit 2; }
    for tool in Xvfb openbox xdotool xprop xwininfo import xclip wmctrl; do
        command -v "$tool" >/dev/null || { echo "the journeys need $tool" >&2; exit 2; }
    done
    trap journey_cleanup EXIT
    RUN=$(mktemp -d -t "penvox-$JOURNEY_NAME.XXXXXX")
    # The server picks a free display itself and names it once it takes
    # connections, so journeys running side by side never share one.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$RUN/display" >"$RUN/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$RUN/display" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    if [ -s "$RUN/display" ]; then
        export DISPLAY=":$(head -1 "$RUN/display")"
    else
        XVFB_PID=""
    fi
    [ -n "$XVFB_PID" ] || { echo "no X server could be started" >&2; exit 2; }
    openbox --sm-disable >"$RUN/openbox.log" 2>&1 &
    WM_PID=$!
    # openbox is ready once it owns the window manager's selection.
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    mkdir -p "$RUN/home" "$RUN/config" "$RUN/data" "$RUN/cache" "$RUN/runtime"
    chmod 700 "$RUN/runtime"
    cp "$PENVOX" "$RUN/penvox"
    export HOME="$RUN/home" XDG_CONFIG_HOME="$RUN/config" XDG_DATA_HOME="$RUN/data" XDG_CACHE_HOME="$RUN/cache"
    export XDG_RUNTIME_DIR="$RUN/runtime" QT_QPA_PLATFORM=xcb
    # The sanitizers watch the program; leaks at its end are not a journey's concern.
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
    unset QT_IM_MODULE XMODIFIERS GTK_IM_MODULE
    : >"$RUN/setting.ini"  # the program keeps its files beside it (a portable copy)
}

# settings LINE...: setting.ini in the run folder, as the program writes it
# (GBK, CR LF). A started installation: settings_started [LINE...].
settings() {
    local line
    for line in "$@"; do printf '%s\r\n' "$line"; done | iconv -f UTF-8 -t GB18030 >"$RUN/setting.ini"
}
settings_started() {
    settings "[文本设置]" "first=真" "背景颜色=0" "文本颜色=0" \
        "[软件设置]" "高度=839" "宽度=1118" "状态栏=显示" "检查更新=假" "$@"
}
# setting SECTION KEY: the value the program stored (empty when absent).
setting() {
    iconv -f GB18030 -t UTF-8 "$RUN/setting.ini" 2>/dev/null | tr -d '\r' |
        awk -v s="[$1]" -v k="$2" '/^\[/{in_s=($0==s)} in_s && index($0, k"=")==1 {print substr($0, length(k)+2); exit}'
}

# penvox_start [ARGS...]: the program from its run folder, its output in penvox.log.
penvox_start() {
    (cd "$RUN" && exec ./penvox "$@") >>"$RUN/penvox.log" 2>&1 &
    PID=$!
    disown "$PID"  # its end is the journey's to see, not the shell's to announce
}
# alive: the program runs (a process that ended and waits to be reaped does not).
alive() { [ -n "$PID" ] && [ -r "/proc/$PID/stat" ] && [ "$(cut -d' ' -f3 "/proc/$PID/stat" 2>/dev/null)" != Z ]; }
# penvox_kill: the program killed, as a crash would end it.
penvox_kill() {
    [ -n "$PID" ] && kill -KILL "$PID" 2>/dev/null
    wait_until 10 not alive
    PID=""
}

# find_window TITLE: the visible window of the program with exactly this title.
find_window() {
    local id
    for id in $(xdotool search --all --onlyvisible --pid "$PID" --name "^$1\$" 2>/dev/null); do
        echo "$id"
        return 0
    done
    return 1
}
# wait_window TITLE [SECONDS]: waits for it (default 30 s: the sanitized build starts slowly).
wait_window() {
    local deadline=$((SECONDS + ${2:-30}))
    while [ $SECONDS -lt $deadline ]; do
        find_window "$1" && return 0
        alive || return 1
        sleep 0.2
    done
    return 1
}
# wait_gone TITLE [SECONDS]
wait_gone() {
    local deadline=$((SECONDS + ${2:-10}))
    while [ $SECONDS -lt $deadline ]; do
        find_window "$1" >/dev/null || return 0
        sleep 0.2
    done
    return 1
}
# The window the main window is: its title begins with the caption.
main_window() { wait_window "Penvox Pro — 高效率写作工具 v8.1 多年沉淀，不忘初心" "${1:-30}"; }

# geometry WINDOW: "X Y W H" of its client area on the screen (xwininfo's
# absolute place: xdotool counts a window manager's frame twice).
geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}'
}
# frame_extents WINDOW: "LEFT RIGHT TOP BOTTOM" of the frame the window manager drew.
frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',' | grep . || echo "0 0 0 0"
}
# on_screen WINDOW: the window and its frame lie wholly on the screen.
on_screen() {
    local x y w h l r t b
    read -r x y w h <<<"$(geometry "$1")"
    read -r l r t b <<<"$(frame_extents "$1")"
    [ $((x - l)) -ge 0 ] && [ $((y - t)) -ge 0 ] && [ $((x + w + r)) -le "$SCREEN_W" ] && [ $((y + h + b)) -le "$SCREEN_H" ]
}

# click WINDOW X Y: a left click at a point of the window's client area.
# A click into a window that did not have the keyboard activates it first:
# the keys typed next go there only once the window manager has given it the
# focus, which may take a moment.
click() {
    local before
    before=$(xdotool getwindowfocus 2>/dev/null)
    xdotool mousemove --window "$1" "$2" "$3" sleep 0.1 click 1
    [ "$before" = "$1" ] || wait_until 3 has_focus "$1"
    sleep 0.3
}
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# type_text TEXT, press KEY...: into whatever window has the keyboard.
# xdotool types a character outside the keyboard's layout by mapping it to
# a spare key first: given too little time, a busy program reads the key
# after the mapping changed again, so such text goes slowly.
type_text() {
    if LC_ALL=C grep -q '[^ -~]' <<<"$1"; then
        xdotool type --delay 150 "$1"
    else
        xdotool type --delay 40 "$1"
    fi
    sleep 0.3
}
press() {
    xdotool key --delay 80 "$@"
    sleep 0.4
}
# close_window WINDOW: what the × of its frame does (the window manager asks it to close).
close_window() { wmctrl -i -c "$1"; sleep 0.3; }
# focused_title: the title of the window that has the keyboard.
focused_title() { xdotool getwindowfocus getwindowname 2>/dev/null; }

# editor_text: what the editor holds, as a user would copy it (Ctrl+A, Ctrl+C).
editor_text() {
    xclip -selection clipboard -i </dev/null >/dev/null 2>&1
    press ctrl+a ctrl+c
    copied_text
}
# copied_text: what the clipboard holds once the program has put it there
# (empty after five seconds of nothing).
copied_text() {
    local deadline=$((SECONDS + 5)) text=""
    while [ $SECONDS -lt $deadline ]; do
        text=$(xclip -o -selection clipboard 2>/dev/null)
        [ -n "$text" ] && break
        sleep 0.2
    done
    printf '%s' "$text"
}
# message_text BOX: the text of a message box of the program, as a writer
# copies it (a click into the text, Ctrl+A, Ctrl+C).
message_text() {
    xclip -selection clipboard -i </dev/null >/dev/null 2>&1
    click "$1" 40 18
    press ctrl+a ctrl+c
    copied_text
}
# pixel_becomes WINDOW X Y COLOUR [SECONDS]: waits until that point shows the colour.
pixel_becomes() {
    local deadline=$((SECONDS + ${5:-5}))
    while [ $SECONDS -lt $deadline ]; do
        [ "$(pixel_in "$1" "$2" "$3")" = "$4" ] && return 0
        sleep 0.2
    done
    return 1
}

# pixel X Y: the colour at a point of the screen, as "#RRGGBB".
pixel() {
    import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null | sed -n 's/.* \(#[0-9A-Fa-f]\{6\}\).*/\1/p' | head -1
}
# pixel_in WINDOW X Y: the colour at a point of a window's client area.
pixel_in() {
    local x y w h
    read -r x y w h <<<"$(geometry "$1")"
    pixel $((x + $2)) $((y + $3))
}
# colours_in WINDOW X Y W H: the distinct colours of a rectangle of a window, one a line.
colours_in() {
    local x y w h
    read -r x y w h <<<"$(geometry "$1")"
    import -window root -crop "${4}x${5}+$((x + $2))+$((y + $3))" +repage -depth 8 txt:- 2>/dev/null |
        sed -n 's/.* \(#[0-9A-Fa-f]\{6\}\).*/\1/p' | sort -u
}
# wait_until SECONDS COMMAND...: polls the command until it succeeds.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    while [ $SECONDS -lt $deadline ]; do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}
not() { ! "$@"; }

# sound_begin: a sound server with one output that plays into nothing but can
# be listened to (PulseAudio's null sink) and one microphone that hears
# silence, for the program started after it.
SOUND_PID="" LISTEN_PID=""
sound_begin() {
    command -v pulseaudio >/dev/null && command -v parec >/dev/null || { echo "the sound journeys need pulseaudio" >&2; exit 2; }
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
        -L "module-null-sink sink_name=journey" -L "module-null-source source_name=microphone" \
        -L "module-native-protocol-unix" >"$RUN/pulseaudio.log" 2>&1 &
    SOUND_PID=$!
    wait_until 10 pactl info >/dev/null 2>&1 || fail "the sound server did not start"
    pactl set-default-sink journey
    pactl set-default-source microphone  # a microphone that hears silence
    trap 'sound_end; journey_cleanup' EXIT
}
sound_end() {
    [ -n "$LISTEN_PID" ] && kill "$LISTEN_PID" 2>/dev/null
    [ -n "$SOUND_PID" ] && kill "$SOUND_PID" 2>/dev/null
}
# listen: from now on, what the program plays is taken down in $RUN/heard.raw.
listen() {
    [ -n "$LISTEN_PID" ] && kill "$LISTEN_PID" 2>/dev/null
    parec -d journey.monitor --format=s16le --rate=8000 --channels=1 --latency-msec=20 >"$RUN/heard.raw" 2>/dev/null &
    LISTEN_PID=$!
    disown "$LISTEN_PID"
    # Listening has begun once the silence arrives.
    wait_until 5 test -s "$RUN/heard.raw" || fail "nothing could be listened to"
}
# loudest: the loudest sample heard since `listen` (0 for silence).
loudest() {
    python3 - "$RUN/heard.raw" <<'PY'
import array, sys
data = open(sys.argv[1], "rb").read()
samples = array.array("h", data[: len(data) // 2 * 2])
print(max((abs(s) for s in samples), default=0))
PY
}

# start_menu DOWN [DOWN_IN_SUBMENU]: the start menu from its button (开始按钮),
# DOWN presses of the arrow key among its enabled items; with a second
# number, the submenu there and that many presses in it; then Return. While
# writing the enabled items are 打开新窗口, 编辑, 扩展工具, 清空正在编辑（F9）,
# 设置（F8）, 退出; in 扩展工具 they are 设置常用语, 字数统计, 随机取名,
# 丢稿找回, 划词翻译, 个性背景, 打印文本, P穿越.
start_menu() {
    local main
    main=$(main_window 5) || fail "no main window for the start menu"
    click "$main" 18 48
    local i
    for ((i = 0; i < $1; i++)); do press Down; done
    if [ $# -gt 1 ]; then
        press Right
        for ((i = 1; i < $2; i++)); do press Down; done
    fi
    press Return
}

# stacked_above UPPER LOWER: the window manager shows UPPER above LOWER.
stacked_above() {
    local order upper lower
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr -d ',')
    upper=$(printf '0x%x' "$1") lower=$(printf '0x%x' "$2")
    local i=0 at_upper=-1 at_lower=-1 id
    for id in $order; do
        [ $((id)) -eq $((upper)) ] && at_upper=$i
        [ $((id)) -eq $((lower)) ] && at_lower=$i
        i=$((i + 1))
    done
    [ $at_upper -ge 0 ] && [ $at_lower -ge 0 ] && [ $at_upper -gt $at_lower ]
}

# outer_size WINDOW: "WxH" with the frame the window manager drew.
outer_size() {
    local x y w h l r t b
    wait_until 5 bash -c "xprop -id $1 _NET_FRAME_EXTENTS | grep -q =" || true
    sleep 0.5  # the program fits its inside to the frame
    read -r x y w h <<<"$(geometry "$1")"
    read -r l r t b <<<"$(frame_extents "$1")"
    echo "$((w + l + r))x$((h + t + b))"
}

# area WINDOW X Y W H: the pixels of a rectangle of a window's client area, as
# one line of text, to compare two looks of the same place.
area() {
    local x y w h
    read -r x y w h <<<"$(geometry "$1")"
    import -window root -crop "${4}x${5}+$((x + $2))+$((y + $3))" +repage -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}

# input_method_begin: fcitx5 with pinyin, switched on, on a session bus of the
# journey's own, for the program started after it (through Qt's fcitx5 front end).
input_method_begin() {
    command -v fcitx5 >/dev/null && command -v dbus-launch >/dev/null || {
        echo "the input method journeys need fcitx5, fcitx5-chinese-addons, fcitx5-frontend-qt6 and dbus-x11" >&2
        exit 2
    }
    eval "$(dbus-launch --sh-syntax)"
    mkdir -p "$XDG_CONFIG_HOME/fcitx5"
    printf '%s\n' "[Groups/0]" "Name=Default" "Default Layout=us" "DefaultIM=pinyin" "" \
        "[Groups/0/Items/0]" "Name=keyboard-us" "Layout=" "" "[Groups/0/Items/1]" "Name=pinyin" "Layout=" "" \
        "[GroupOrder]" "0=Default" >"$XDG_CONFIG_HOME/fcitx5/profile"
    printf '%s\n' "[Behavior]" "ActiveByDefault=True" "ShareInputState=All" >"$XDG_CONFIG_HOME/fcitx5/config"
    fcitx5 -d --disable=notificationitem,kimpanel,wayland,waylandim,clipboard,emoji >"$RUN/fcitx5.log" 2>&1
    # Ready once it answers on the bus.
    wait_until 20 bash -c "dbus-send --session --print-reply --dest=org.fcitx.Fcitx5 /controller org.fcitx.Fcitx.Controller1.State >/dev/null 2>&1" ||
        fail "fcitx5 did not start"
    export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx
    trap 'input_method_end; sound_end; journey_cleanup' EXIT
}
input_method_end() {
    dbus-send --session --dest=org.fcitx.Fcitx5 /controller org.fcitx.Fcitx.Controller1.Exit >/dev/null 2>&1
    [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null
}
