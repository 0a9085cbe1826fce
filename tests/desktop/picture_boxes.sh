#!/usr/bin/env bash
# The frame's picture boxes 开始按钮, 书写 and 录音按钮 show their pictures
# on the window's colour: on the red theme red around each picture, during a
# diary the diary's orange; and a recording cancelled at its save dialog
# leaves the record button exactly as it was before the recording (the idle
# microphone alone, no red picture under it).
#   picture_boxes.sh PATH/TO/penvox
source "$(dirname "$0")/lib.sh"
journey_begin picture_boxes "$1"
sound_begin
settings_started "按钮类型=2"
python3 - "$RUN/setting.ini" <<'PY'
import sys
path = sys.argv[1]
text = open(path, "rb").read().decode("gb18030").replace("背景颜色=0", "背景颜色=255")
open(path, "wb").write(text.encode("gb18030"))
PY
penvox_start
main=$(main_window) || fail "no main window"
sleep 1.5
read -r _ _ width _ <<<"$(geometry "$main")"
# A corner pixel of each box (places of the layout for this width).
corners() {
    echo "开始按钮 $(pixel_in "$main" 7 37)"
    echo "书写 $(pixel_in "$main" $((width - 65)) 38)"
    echo "录音按钮 $(pixel_in "$main" $((width - 36)) 37)"
}
check_corners() {
    local name colour
    while read -r name colour; do
        [ "$colour" = "$1" ] || fail "$2: the corner of $name is $colour, not $1"
    done <<<"$(corners)"
}
check_corners "#FF0000" "the red theme"

# A recording, stopped and not saved.
record_area() { area "$main" $((width - 37)) 36 24 24; }
not_idle() { [ "$(record_area)" != "$microphone" ]; }
microphone=$(record_area)
click "$main" $((width - 25)) 48  # 录音按钮: its menu
press Down Return                  # 开始录音
wait_until 5 not_idle || fail "the record button did not change its picture when the recording started"
click "$main" $((width - 25)) 48  # 录音按钮 again: the recording ends
dialog=$(wait_window "保存录音" 10) || fail "no save dialog after the recording"
press Escape
wait_gone "保存录音" || fail "the save dialog did not close on Escape"
sleep 0.5
[ "$(record_area)" = "$microphone" ] ||
    fail "after the recording the record button does not show the idle microphone alone"

# A diary: the orange look.
start_menu 4 3  # 新建 > 日记, while not writing
sleep 1
check_corners "#FF8000" "a diary"
journey_pass "the picture boxes show their pictures on the window's colour, and the record button its idle picture again"
