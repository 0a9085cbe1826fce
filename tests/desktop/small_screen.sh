#!/usr/bin/env bash
# A 1366 x 768 screen, the commonest laptop's. A first start: the licence
# and the wizard stand whole on the screen, near its middle, with no
# statistics window before the main window; after "开始使用" the main window,
# caption row included, is on the screen. A start with a hand-edited
# setting.ini (a height of 99999, a width wider than the screen, a text
# colour index that names no colour, the statistics window on): every window
# is on the screen, the stored size is what the screen holds, and the index
# reads as the first colour.
#   small_screen.sh PATH/TO/penvox
source "$(dirname "$0")/lib.sh"
journey_begin small_screen "$1" 1366x768

# near_middle WINDOW: its centre within 60 px of the screen's.
near_middle() {
    local x y w h
    read -r x y w h <<<"$(geometry "$1")"
    local dx=$((x + w / 2 - SCREEN_W / 2)) dy=$((y + h / 2 - SCREEN_H / 2))
    [ ${dx#-} -le 60 ] && [ ${dy#-} -le 60 ]
}
no_stats() { ! find_window "字数统计" >/dev/null; }

penvox_start
licence=$(wait_window "许可协议") || fail "no licence window on a first start"
sleep 0.5
on_screen "$licence" || fail "the licence window is not whole on the screen: $(geometry "$licence")"
near_middle "$licence" || fail "the licence window is not in the middle of the screen: $(geometry "$licence")"
no_stats || fail "a statistics window came up before the main window"
click "$licence" 215 334  # 我接受
wizard=$(wait_window "第一次使用" 10) || fail "no wizard after the licence"
sleep 0.5
on_screen "$wizard" || fail "the wizard is not whole on the screen: $(geometry "$wizard")"
near_middle "$wizard" || fail "the wizard is not in the middle of the screen: $(geometry "$wizard")"
no_stats || fail "a statistics window came up beside the wizard"
click "$wizard" 388 462  # 开始使用
main=$(main_window 40) || fail "no main window after the wizard"
sleep 1
on_screen "$main" || fail "the main window is not whole on the screen after the first use: $(geometry "$main")"
penvox_kill

settings_started "显示统计=真" "[文本设置]" "文本颜色=42"
python3 - "$RUN/setting.ini" <<'EOF'
import sys
path = sys.argv[1]
text = open(path, "rb").read().decode("gb18030")
text = text.replace("高度=839", "高度=99999").replace("宽度=1118", "宽度=1500")
open(path, "wb").write(text.encode("gb18030"))
EOF
penvox_start
main=$(main_window) || fail "no main window with a hand-edited setting.ini"
stats=$(wait_window "字数统计" 10) || fail "the statistics window did not come up"
sleep 1.5
on_screen "$main" || fail "the main window is not whole on the screen: $(geometry "$main")"
on_screen "$stats" || fail "the statistics window is not whole on the screen: $(geometry "$stats") frame $(frame_extents "$stats")"
[ "$(setting 软件设置 高度)" -le 768 ] || fail "the stored height is $(setting 软件设置 高度), more than the screen holds"
[ "$(setting 软件设置 宽度)" -le 1366 ] || fail "the stored width is $(setting 软件设置 宽度), more than the screen holds"
[ "$(setting 文本设置 文本颜色)" = 0 ] || fail "an index naming no colour was stored back as '$(setting 文本设置 文本颜色)'"
journey_pass "on a 1366 x 768 screen every window is whole on the screen"
