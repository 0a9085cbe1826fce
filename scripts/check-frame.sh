#!/usr/bin/env bash
# Checks the main window's own frame under a real window manager: a private
# Xvfb with openbox on it, the program started from a fresh run folder and
# driven with xdotool the way a person's mouse would. One line per behaviour,
# "seen" or "NOT seen" with the geometry that decided it:
#   1. moving by the caption label,
#   2. resizing by the bottom-right and the left grips,
#   3. a double click on the caption maximises, a second one restores,
#   4. the minimise label makes the window iconic, activating it brings it back,
#   5. the close label ends the program.
# A screenshot of the whole screen follows every step, in $FRAME_SHOTS (a
# temporary folder when unset). The exit status is 0 only when all five were seen.
#   scripts/check-frame.sh [PATH/TO/penvox]
set -u
cd "$(dirname "$0")/.." || exit 2
penvox=$(realpath "${1:-build/penvox}")
[ -x "$penvox" ] || { echo "no program at $penvox" >&2; exit 2; }

# The tools, installed when missing (command -> Debian package).
declare -A needs=([Xvfb]=xvfb [xauth]=xauth [xdotool]=xdotool [openbox]=openbox [xprop]=x11-utils
    [xwininfo]=x11-utils [import]=imagemagick)
missing=()
for tool in "${!needs[@]}"; do command -v "$tool" >/dev/null || missing+=("${needs[$tool]}"); done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    echo "installing ${missing[*]}" >&2
    $sudo apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null ||
        { $sudo apt-get update >/dev/null && $sudo apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null; } ||
        { echo "could not install ${missing[*]}" >&2; exit 2; }
fi

shots=${FRAME_SHOTS:-$(mktemp -d -t penvox-frame-shots.XXXXXX)}
mkdir -p "$shots"
shots=$(realpath "$shots")
run=$(mktemp -d -t penvox-frame-run.XXXXXX)
xvfb="" wm="" pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$run"
}
trap cleanup EXIT

# A screen with room around the centred window, so that openbox's resistance
# at the screen's edges never holds back a move.
screen_w=1920 screen_h=1200
# The first display number with neither a lock nor a socket; another server
# may take it between the look and the start, so a failed start tries the next.
for n in $(seq 90 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp >"$run/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$xvfb" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
        export DISPLAY=":$n"
        break
    fi
    xvfb=""
done
[ -n "$xvfb" ] || { echo "could not start Xvfb on any display from :90 to :199" >&2; exit 2; }

openbox --sm-disable >"$run/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.2
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ||
    { echo "openbox did not start:" >&2; cat "$run/openbox.log" >&2; exit 2; }
# A grey screen (openbox clears it to black when it starts), so the window's
# edges show on the screenshots.
convert -size 8x8 xc:gray30 "$run/grey.png" && timeout 10 display -window root "$run/grey.png" 2>/dev/null

# The program keeps setting.ini beside its executable; a copy in the run folder
# starts as a first start would. A build with AddressSanitizer leaves leak
# checks off: Qt's own leaks at exit are not this check's business.
cp "$penvox" "$run/penvox"
export XDG_CONFIG_HOME="$run/config" XDG_CACHE_HOME="$run/cache" XDG_DATA_HOME="$run/data"
export QT_QPA_PLATFORM=xcb ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
(cd "$run" && exec ./penvox) >"$run/penvox.log" 2>&1 &
pid=$!

fail() {
    echo "FAIL: $*" >&2
    echo "--- the program's output:" >&2
    tail -20 "$run/penvox.log" >&2
    exit 1
}
# wait_for TITLE SECONDS: the visible window of the program with this title.
wait_for() {
    local found
    for _ in $(seq $(($2 * 5))); do
        found=$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.2
    done
    return 1
}
shot() { import -window root "$shots/$1.png" 2>/dev/null; }

# Past the first start: the licence ("我接受"), then the wizard ("开始使用").
licence=$(wait_for "许可协议" 60) || fail "no licence window on a first start"
sleep 1
xdotool mousemove --window "$licence" 215 334 click 1
wizard=$(wait_for "第一次使用" 30) || fail "no wizard after accepting the licence"
sleep 1
xdotool mousemove --window "$wizard" 388 462 click 1  # "开始使用" (354, 472 in its group at -11, -24)
# The wizard plays its setting-up sequence first; the main window's title
# begins with "Penvox Pro".
win=$(wait_for "^Penvox Pro" 120) || fail "the main window did not appear after the wizard"
sleep 2
shot 0-started

# geometry: X Y W H of the main window on the screen.
geometry() {
    # shellcheck disable=SC2034  # xdotool sets all six
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$win")"
    echo "$X $Y $WIDTH $HEIGHT"
}
# show X Y W H as WxH+X+Y.
show() { echo "${3}x${4}+${1}+${2}"; }
# near A B: A and B differ by at most 2 pixels.
near() { local d=$(($1 - $2)); [ "${d#-}" -le 2 ]; }
# drag X Y DX DY: press the left button at (X, Y) on the screen, move by
# (DX, DY) in ten steps, release.
drag() {
    local x=$1 y=$2 dx=$3 dy=$4 i
    xdotool mousemove "$x" "$y"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.4
    for i in $(seq 10); do
        xdotool mousemove "$((x + dx * i / 10))" "$((y + dy * i / 10))"
        sleep 0.08
    done
    sleep 0.3
    xdotool mouseup 1
    sleep 1.5
}
# A point on the caption label: it runs from x 9 to W - 79 along the top 32
# pixels, with the "开始书写" button over it from W - 126.
caption_point() { echo "$(($1 + $3 / 3)) $(($2 + 14))"; }

seen=0
report() {  # report NAME OK DETAILS
    if [ "$2" = 1 ]; then
        seen=$((seen + 1))
        echo "$1: seen ($3)"
    else
        echo "$1: NOT seen ($3)"
    fi
}

# 1. Moving by the caption label.
read -r x y w h <<<"$(geometry)"
read -r cx cy <<<"$(caption_point "$x" "$y" "$w" "$h")"
drag "$cx" "$cy" 150 100
read -r x2 y2 w2 h2 <<<"$(geometry)"
shot 1-moved
ok=0
# The window follows the pointer; up to 20 pixels are allowed for the drag
# distance the pointer travels before the move begins.
dx=$((x2 - x)) dy=$((y2 - y))
[ "$dx" -ge 130 ] && [ "$dx" -le 152 ] && [ "$dy" -ge 80 ] && [ "$dy" -le 102 ] &&
    [ "$w2" = "$w" ] && [ "$h2" = "$h" ] && ok=1
report "move by the caption" $ok "$(show "$x" "$y" "$w" "$h") -> $(show "$x2" "$y2" "$w2" "$h2"), moved by ($dx, $dy) of (150, 100)"

# 2. Resizing by the bottom-right grip (W - 8, H - 8, 8 x 8) and the left grip (x 0..5 from y 24).
read -r x y w h <<<"$(geometry)"
drag "$((x + w - 4))" "$((y + h - 4))" -200 -150
read -r x2 y2 w2 h2 <<<"$(geometry)"
shot 2a-resized-bottom-right
ok_br=0
near "$x2" "$x" && near "$y2" "$y" && near "$w2" "$((w - 200))" && near "$h2" "$((h - 150))" && ok_br=1
line="bottom-right $(show "$x" "$y" "$w" "$h") -> $(show "$x2" "$y2" "$w2" "$h2") (wanted $(show "$x" "$y" $((w - 200)) $((h - 150))))"
read -r x y w h <<<"$(geometry)"
drag "$((x + 2))" "$((y + h / 2))" 100 0
read -r x2 y2 w2 h2 <<<"$(geometry)"
shot 2b-resized-left
ok_l=0
near "$x2" "$((x + 100))" && near "$y2" "$y" && near "$w2" "$((w - 100))" && near "$h2" "$h" && ok_l=1
line="$line; left $(show "$x" "$y" "$w" "$h") -> $(show "$x2" "$y2" "$w2" "$h2") (wanted $(show $((x + 100)) "$y" $((w - 100)) "$h"))"
report "resize by the grips" $((ok_br && ok_l)) "$line"

# 3. A double click on the caption maximises; a second one restores.
maximised() { xprop -id "$win" _NET_WM_STATE 2>/dev/null | grep -q "_NET_WM_STATE_MAXIMIZED_VERT.*_NET_WM_STATE_MAXIMIZED_HORZ\|_NET_WM_STATE_MAXIMIZED_HORZ.*_NET_WM_STATE_MAXIMIZED_VERT"; }
double_click() {
    xdotool mousemove "$1" "$2"
    sleep 0.3
    xdotool click --repeat 2 --delay 120 1
    sleep 2
}
read -r x y w h <<<"$(geometry)"
read -r cx cy <<<"$(caption_point "$x" "$y" "$w" "$h")"
double_click "$cx" "$cy"
read -r x2 y2 w2 h2 <<<"$(geometry)"
shot 3a-double-clicked
ok_max=0 state=normal
maximised && state=maximised
{ [ "$state" = maximised ] || { [ "$w2" = "$screen_w" ] && [ "$h2" = "$screen_h" ]; }; } && ok_max=1
line="first: $(show "$x" "$y" "$w" "$h") -> $(show "$x2" "$y2" "$w2" "$h2") $state"
ok_restore=0
if [ $ok_max = 1 ]; then
    read -r cx cy <<<"$(caption_point "$x2" "$y2" "$w2" "$h2")"
    double_click "$cx" "$cy"
    read -r x3 y3 w3 h3 <<<"$(geometry)"
    shot 3b-double-clicked-again
    state=normal
    maximised && state=maximised
    [ "$state" = normal ] && near "$x3" "$x" && near "$y3" "$y" && near "$w3" "$w" && near "$h3" "$h" && ok_restore=1
    line="$line; second: -> $(show "$x3" "$y3" "$w3" "$h3") $state"
else
    line="$line; second not tried"
fi
report "double click maximises and restores" $((ok_max && ok_restore)) "$line"
# Whatever happened, go on from the normal window.
maximised && { xdotool windowsize "$win" "$w" "$h"; xdotool windowmove "$win" "$x" "$y"; sleep 1; }

# 4. The minimise label (W - 49, 16 x 24) makes the window iconic; activating it brings it back.
wm_state() { xprop -id "$win" WM_STATE 2>/dev/null | sed -n 's/.*window state: *//p'; }
visible() { xdotool search --onlyvisible --pid "$pid" --name "^Penvox Pro" 2>/dev/null | grep -qx "$win"; }
read -r x y w h <<<"$(geometry)"
xdotool mousemove "$((x + w - 41))" "$((y + 15))"
sleep 0.3
xdotool click 1
sleep 2
shot 4a-minimised
state=$(wm_state)
ok_min=0 shown=visible
visible || shown=hidden
{ [ "$state" = Iconic ] || [ "$shown" = hidden ]; } && ok_min=1
line="after the click: WM_STATE ${state:-none}, $shown"
timeout 10 xdotool windowactivate --sync "$win" 2>/dev/null
sleep 2
shot 4b-activated
state=$(wm_state)
ok_back=0 shown=visible
visible || shown=hidden
[ "$state" = Normal ] && [ "$shown" = visible ] && ok_back=1
line="$line; after windowactivate: WM_STATE ${state:-none}, $shown, $(read -r a b c d <<<"$(geometry)"; show "$a" "$b" "$c" "$d")"
report "minimise and back" $((ok_min && ok_back)) "$line"

# 5. The close label (W - 25, 24 x 24) ends the program; not writing, it asks nothing.
read -r x y w h <<<"$(geometry)"
xdotool mousemove "$((x + w - 13))" "$((y + 18))"
sleep 0.3
if ! kill -0 "$pid" 2>/dev/null; then
    report "close" 0 "the program had already ended before the click"
else
    clicked=$(date +%s%N)
    xdotool click 1
    ended=""
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || { ended=$((($(date +%s%N) - clicked) / 1000000)); break; }
        sleep 0.1
    done
    shot 5-closed
    if [ -n "$ended" ]; then
        wait "$pid" 2>/dev/null
        status=$?
        pid=""
        ok=0
        [ "$status" = 0 ] && ok=1
        report "close" $ok "the program ended within $ended ms of the click, exit status $status"
    else
        # Still running: name what it shows instead (not writing, a question
        # would be a fault), answer it with Return and give it a moment more.
        others=""
        for other in $(xdotool search --all --onlyvisible --pid "$pid" --name "" 2>/dev/null); do
            others="$others \"$(xdotool getwindowname "$other" 2>/dev/null)\""
        done
        xdotool key Return
        sleep 3
        answered="still running after Return"
        kill -0 "$pid" 2>/dev/null || answered="ended after Return"
        report "close" 0 "still running 10 s after the click; windows shown:${others:- none}; $answered"
    fi
fi
# A sanitizer's report is a fault even when every behaviour was seen.
fault=0
if grep -q "ERROR: AddressSanitizer\|runtime error:" "$run/penvox.log"; then
    fault=1
    echo "the program reported a fault:"
    grep -m3 -A3 "ERROR: AddressSanitizer\|runtime error:" "$run/penvox.log"
fi

echo "frame: $seen of 5 behaviours seen (screenshots in $shots)"
[ "$seen" = 5 ] && [ "$fault" = 0 ]
