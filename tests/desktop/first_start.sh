#!/usr/bin/env bash
# A first start from an empty run folder: the licence, then the wizard
# "第一次使用". The writer reads the licence again ("查看协议", once accepting
# and once refusing it), opens the colour swatch twice (a colour chosen with
# 确定, then the dialog left with 取消), and starts with "开始使用". The wizard
# stays through all of it, the main window follows, setting.ini holds the
# chosen colour and first=真, and the second start shows no wizard.
#   first_start.sh PATH/TO/penvox
source "$(dirname "$0")/lib.sh"
journey_begin first_start "$1"

penvox_start
licence=$(wait_window "许可协议") || fail "no licence window on a first start"
click "$licence" 215 334  # 我接受
wizard=$(wait_window "第一次使用" 10) || fail "no wizard after accepting the licence"

# "查看协议" (624, 189 in the group at -11, -24), then each of the licence's buttons.
for answer in "215 334" "373 334"; do
    click "$wizard" 658 179
    again=$(wait_window "许可协议" 10) || fail "查看协议 opened no licence window"
    click "$again" $answer
    wait_gone "许可协议" || fail "the licence window stayed open"
    sleep 0.5
    alive || fail "the program ended after the licence window opened from the wizard closed"
    find_window "第一次使用" >/dev/null || fail "the wizard closed with the licence window"
done

# The colour swatch (588, 272 in the group): red through the dialog's HTML field, then a cancelled dialog.
swatch_x=627 swatch_y=259
click "$wizard" $swatch_x $swatch_y
dialog=$(wait_window "选择颜色" 10) || fail "the colour swatch opened no colour dialog"
press alt+h ctrl+a
type_text '#ff0000'
press Return
wait_gone "选择颜色" || fail "the colour dialog did not close on 确定"
sleep 0.5
alive || fail "the program ended after a colour was chosen"
wizard=$(find_window "第一次使用") || fail "the wizard closed with the colour dialog (确定)"
pixel_becomes "$wizard" $swatch_x $swatch_y "#FF0000" || fail "the swatch does not show the chosen red"

click "$wizard" $swatch_x $swatch_y
wait_window "选择颜色" 10 >/dev/null || fail "the colour swatch opened no colour dialog the second time"
press alt+h ctrl+a
type_text '#00ff00'
press Escape
wait_gone "选择颜色" || fail "the colour dialog did not close on 取消"
sleep 0.5
alive || fail "the program ended after the colour dialog was cancelled"
wizard=$(find_window "第一次使用") || fail "the wizard closed with the colour dialog (取消)"
[ "$(pixel_in "$wizard" $swatch_x $swatch_y)" = "#FF0000" ] || fail "a cancelled colour dialog changed the swatch"

click "$wizard" 388 462  # 开始使用 (354, 472 in the group)
main_window 40 >/dev/null || fail "the main window did not appear after the wizard"
[ "$(setting 文本设置 first)" = "真" ] || fail "setting.ini does not hold first=真"
[ "$(setting 文本设置 背景颜色)" = "255" ] || fail "setting.ini does not hold the chosen red as the background colour"
penvox_kill

penvox_start
main_window >/dev/null || fail "the main window did not appear on the second start"
sleep 1
find_window "第一次使用" >/dev/null && fail "the wizard came back on the second start"
journey_pass "the wizard survives its licence and colour dialogs; the second start goes straight to the main window"
