#!/usr/bin/env bash
# The statistics window "字数统计" turned on from the menu (扩展工具 > 字数统计)
# on a 1600 x 1000 screen with a wide main window: it comes up bottom-aligned
# with the main window (frame included: not a title bar too low) and, where
# docking against the main window's right edge would leave the screen, just
# inside the screen's right edge.
#   statistics_window.sh PATH/TO/penvox
source "$(dirname "$0")/lib.sh"
journey_begin statistics_window "$1" 1600x1000
settings_started
python3 - "$RUN/setting.ini" <<'EOF'
import sys
path = sys.argv[1]
text = open(path, "rb").read().decode("gb18030").replace("宽度=1118", "宽度=1300")
open(path, "wb").write(text.encode("gb18030"))
EOF
penvox_start
main=$(main_window) || fail "no main window"
sleep 1
find_window "字数统计" >/dev/null && fail "the statistics window is up although it is off"
start_menu 5 2  # 扩展工具 > 字数统计, while not writing
stats=$(wait_window "字数统计" 10) || fail "字数统计 did not bring the statistics window up"
sleep 1.5
on_screen "$stats" || fail "the statistics window is not whole on the screen: $(geometry "$stats") frame $(frame_extents "$stats")"
read -r mx my mw mh <<<"$(geometry "$main")"
read -r sx sy sw sh <<<"$(geometry "$stats")"
read -r l r t b <<<"$(frame_extents "$stats")"
[ $((sy + sh + b)) -eq $((my + mh)) ] ||
    fail "the statistics window's bottom ($((sy + sh + b))) is not the main window's ($((my + mh)))"
[ $((sx + sw + r)) -eq "$SCREEN_W" ] ||
    fail "the statistics window does not stand at the screen's right edge: it ends at $((sx + sw + r))"
journey_pass "the statistics window came up bottom-aligned with the main window and inside the screen"
