#!/usr/bin/env bash
# The find, replace, common-phrases, translation and names windows under a
# window manager that draws frames (openbox): each stays above the main window
# when the writer clicks back into the editor, and comes up above it while
# 总在最前 (F10) is on. Find, replace and the common phrases are as large as
# designed frame included (346 x 126, 387 x 176, 480 x 65), so no empty band
# lies under their controls.
#   tool_windows.sh PATH/TO/penvox
source "$(dirname "$0")/lib.sh"
journey_begin tool_windows "$1"
settings_started
penvox_start
main=$(main_window) || fail "no main window"
sleep 1
click "$main" 300 48  # the title box
type_text "窗口"
press Return  # 开始书写
type_text "春天来了"

# check_tool TITLE [OUTER SIZE]: the window is open; it keeps above the main
# window after a click into the editor; then it is closed from its frame, as its × does.
check_tool() {
    local tool size
    tool=$(wait_window "$1" 10) || fail "$1 did not open"
    if [ $# -gt 1 ]; then
        size=$(outer_size "$tool")
        [ "$size" = "$2" ] || fail "$1 is $size with its frame, not $2"
    fi
    click "$main" 600 500  # into the editor
    sleep 0.5
    stacked_above "$tool" "$main" || fail "$1 dropped behind the main window at a click into the editor"
    close_window "$tool"
    wait_gone "$1" 5 || fail "$1 did not close from its frame"
    click "$main" 600 500  # back into the editor for the next key
}

press ctrl+f
check_tool "查找" 346x126
press ctrl+h
check_tool "替换" 387x176
start_menu 4 1  # 扩展工具 > 设置常用语
check_tool "设置常用语 一键输入，如此轻松" 480x65
start_menu 4 3  # 扩展工具 > 随机取名
check_tool "随机取名v2.1"
start_menu 4 5  # 扩展工具 > 划词翻译
translation=$(wait_window "Penvox划词翻译 v1.3" 10) || fail "划词翻译 did not open"
# Without a network here the window says so first.
if box=$(wait_window "Penvox" 8); then
    xdotool windowactivate --sync "$box"
    press Return
fi
check_tool "Penvox划词翻译 v1.3"

# 总在最前: the main window above every other window, its own windows above it.
click "$main" 600 500
press F10
wait_until 5 bash -c "xprop -id $main _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE" || fail "F10 did not put the main window on top"
press ctrl+f
find=$(wait_window "查找" 10) || fail "Ctrl+F opened no find window with 总在最前 on"
sleep 0.5
stacked_above "$find" "$main" || fail "the find window came up under the main window with 总在最前 on"
click "$main" 600 500
sleep 0.5
stacked_above "$find" "$main" || fail "the find window dropped behind the main window with 总在最前 on"
journey_pass "the tool windows stay above the main window and have their designed outer sizes"
