#!/usr/bin/env bash
# End to end on a virtual X server: 200 characters typed with xdotool into the
# real program, into an empty text, into a page of prose and into a
# 1 000 000-character novel, with the backup copy switched on. What the
# program spends on them is its processor time from the first key until it
# has gone quiet again (the typing is far faster than a person, so the keys
# queue up and the time is all handling). FocusWriter, when installed
# (Debian's package), is measured the same way beside it.
#
# The characters are typed in two places:
#   new paragraph  a paragraph of their own after the last line (Ctrl+End,
#                  Enter), so every text gets the same paragraph and only the
#                  length of what lies around it differs;
#   in the prose   where a click at the middle of the window puts the caret:
#                  in the page and the novel that is a paragraph of Chinese
#                  prose, which the editor lays out anew at every key, in the
#                  empty text the typed letters alone.
#
#   bench/typing_e2e.sh [PATH/TO/penvox] [CHARACTERS] [ROUNDS]
#
# Each measurement is made ROUNDS times (3 unless told), each in a program
# started afresh, the rounds taking turns; the ratios are of the medians.
#
# Build penvox optimised first (see the README's benchmark section); the
# script installs Xvfb and xdotool when they are missing.
set -euo pipefail
penvox=$(realpath "${1:-build-bench/penvox}")
chars=${2:-200}
rounds=${3:-3}
[ -x "$penvox" ] || { echo "no program at $penvox" >&2; exit 1; }

need=()
for tool in Xvfb:xvfb xdotool:xdotool python3:python3 iconv:libc-bin; do
    command -v "${tool%%:*}" >/dev/null || need+=("${tool##*:}")
done
if [ ${#need[@]} -gt 0 ]; then
    sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    # The X server is gone, and its display free, before the next run starts.
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# The X server picks a free display itself and names it once it takes
# connections, so a server still going away from an earlier run is no trouble;
# it does not reset when its last client leaves (a program started just then
# could not connect).
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
pids+=("$xvfb")
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=$(head -n 1 "$work/display" 2>/dev/null || true)
[ -n "$display" ] && kill -0 "$xvfb" 2>/dev/null || { echo "the virtual X server did not start" >&2; exit 1; }
export DISPLAY=":$display"

# The novel: Chinese prose with digits and punctuation, a paragraph break
# every few dozen characters, and no Latin letter, so every typed "x" can be
# counted in what the program wrote.
python3 - "$work" <<'EOF'
import sys
work = sys.argv[1]
sample = "夜色渐深，窗外的雨还没有停。他合上书，望着桌上那盏旧台灯，想起2019年的冬天。雪落无声。她说：“我们明天再走吧。”\n"
text = (sample * (1000000 // len(sample) + 1))[:1000000]
# A page: the novel's first 2 000 characters, a screen full of the same
# prose, so that what the window draws is alike and only the length differs.
for name, body in (("empty", ""), ("page", text[:2000]), ("novel", text)):
    open(f"{work}/{name}.txt", "wb").write(body.replace("\n", "\r\n").encode("gbk"))
    open(f"{work}/{name}-utf8.txt", "w", encoding="utf-8").write(body)
EOF

# Processor time of a process so far, in clock ticks (for noticing when it
# is quiet); in nanoseconds, from the scheduler's own account, for the
# figures: of all its threads, and of its main thread (the window's, where
# keys are handled) with "main".
cpu_of() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
ns_of() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d", sum }'; }
main_ns_of() { awk '{ print $1 }' "/proc/$1/task/$1/schedstat"; }
# Waits until the process has spent at most one tick in half a second, twice
# running; prints the processor time then.
settle() {
    local pid=$1 before after quiet=0
    before=$(cpu_of "$pid")
    while [ $quiet -lt 2 ]; do
        sleep 0.5
        after=$(cpu_of "$pid")
        if [ $((after - before)) -le 1 ]; then quiet=$((quiet + 1)); else quiet=0; fi
        before=$after
    done
    echo "$after"
}
wait_window() {  # wait_window PID TITLE (PID "any": a window of any process, by its title alone)
    local by=(--all --pid "$1" --onlyvisible)
    [ "$1" = any ] && by=()
    for _ in $(seq 300); do
        found=$(xdotool search "${by[@]}" --name "$2" 2>/dev/null | head -1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    echo "no window \"$2\"" >&2
    return 1
}
tick=$(getconf CLK_TCK)
keys=$(printf 'x%.0s' $(seq "$chars"))

# measure NAME PID WINDOW PLACE: puts the caret at PLACE ("new paragraph" or
# "in the prose"), types, reports the time.
measure() {
    local name="$1, $4" pid=$2 window=$3 place=$4 before after main_before main_after
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool mousemove --window "$window" 400 300 click 1
    [ "$place" = "new paragraph" ] && xdotool key --delay 50 ctrl+End Return
    settle "$pid" >/dev/null
    before=$(ns_of "$pid")
    main_before=$(main_ns_of "$pid")
    xdotool type --delay 1 "$keys"
    settle "$pid" >/dev/null
    after=$(ns_of "$pid")
    main_after=$(main_ns_of "$pid")
    local ms main_ms
    ms=$(awk -v a="$before" -v b="$after" 'BEGIN { printf "%.1f", (b - a) / 1e6 }')
    main_ms=$(awk -v a="$main_before" -v b="$main_after" 'BEGIN { printf "%.1f", (b - a) / 1e6 }')
    printf '%-52s %7s ms of processor time (%s ms on the window thread) for %d characters\n' \
        "$name" "$ms" "$main_ms" "$chars"
    echo "$ms" >>"$work/$name.ms"
    echo "$main_ms" >>"$work/$name.main.ms"
}

run_penvox() {  # run_penvox TEXT PLACE
    local text=$1 place=$2 dir
    dir="$work/penvox-$1-${2// /-}-$round"
    mkdir -p "$dir/config"
    cp "$penvox" "$dir/penvox"
    printf '[文本设置]\r\nfirst=真\r\n[软件设置]\r\n自动保存=真\r\n宽度=1118\r\n高度=839\r\n' |
        iconv -f UTF-8 -t GBK >"$dir/setting.ini"
    cp "$work/$text.txt" "$dir/$text.txt"
    (cd "$dir" && XDG_CONFIG_HOME="$dir/config" QT_QPA_PLATFORM=xcb exec ./penvox "$text.txt") >"$dir/log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    local window
    window=$(wait_window "$pid" "Penvox Pro") || { cat "$dir/log" >&2; exit 1; }
    measure "penvox, $text text" "$pid" "$window" "$place"
    # Every key arrived: the backup copy holds them all.
    local typed=0
    for _ in $(seq 50); do
        typed=$(tr -cd 'x' <"$dir/备份/$text.txt" 2>/dev/null | wc -c)
        [ "$typed" -ge "$chars" ] && break
        sleep 0.1
    done
    [ "$typed" -eq "$chars" ] || { echo "penvox: $typed of $chars characters reached the backup copy" >&2; exit 1; }
    kill "$pid"
}

run_focuswriter() {  # run_focuswriter TEXT PLACE
    local text=$1 place=$2 home
    home="$work/focuswriter-$1-${2// /-}-$round"
    mkdir -p "$home"
    cp "$work/$text-utf8.txt" "$home/$text.txt"
    (cd "$home" && HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=xcb exec focuswriter "$home/$text.txt") \
        >/dev/null 2>&1 &
    local pid=$!
    pids+=("$pid")
    local window
    # FocusWriter's window carries neither its process id nor a state xdotool
    # takes for visible; its title names the file.
    window=$(wait_window any "^$text.txt") || return 0
    measure "focuswriter, $text text" "$pid" "$window" "$place"
    kill "$pid"
}

median() { sort -n "$work/$1" | awk '{ v[NR] = $1 } END { printf "%.1f", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
ratio() {  # ratio FILE-OF-BASE FILE-OF-NOVEL: of their medians
    [ -s "$work/$1" ] && [ -s "$work/$2" ] || { echo "-"; return; }
    awk -v a="$(median "$1")" -v b="$(median "$2")" 'BEGIN { printf "%.2fx", (a > 0 ? b / a : 0) }'
}
programs=(penvox)
if command -v focuswriter >/dev/null; then
    programs+=(focuswriter)
else
    echo "focuswriter is not installed (apt-get install focuswriter) and was not measured"
fi
places=("new paragraph" "in the prose")
for round in $(seq "$rounds"); do
    for program in "${programs[@]}"; do
        for place in "${places[@]}"; do
            for text in empty page novel; do "run_$program" "$text" "$place"; done
        done
    done
done
echo
for program in "${programs[@]}"; do
    for place in "${places[@]}"; do
        for text in empty page novel; do
            name="$program, $text text, $place"
            [ -s "$work/$name.ms" ] || continue
            printf '%-52s median %7s ms (%s ms on the window thread) of %d rounds\n' \
                "$name" "$(median "$name.ms")" "$(median "$name.main.ms")" "$(wc -l <"$work/$name.ms")"
        done
    done
done
for program in "${programs[@]}"; do
    for place in "${places[@]}"; do
        for base in empty page; do
            echo "$program, $place: the novel costs" \
                "$(ratio "$program, $base text, $place.ms" "$program, novel text, $place.ms") the $base text" \
                "($(ratio "$program, $base text, $place.main.ms" "$program, novel text, $place.main.ms") on the window thread)"
        done
    done
done
