#!/usr/bin/env bash
# Writing, F10 (总在最前) twice, typing on: every key typed after each F10
# lands in the editor, and the window manager shows the main window above the
# others exactly while the state is on.
#   always_on_top.sh PATH/TO/penvox
source "$(dirname "$0")/lib.sh"
journey_begin always_on_top "$1"
settings_started
penvox_start
main=$(main_window) || fail "no main window"
sleep 1
click "$main" 300 48  # the title box
type_text "标题"
press Return  # 开始书写
type_text "abc"

# The main window as it stands now (a window re-created by a change of state is another one).
above() { xprop -id "$(main_window 2)" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
press F10
wait_until 5 above || fail "F10 did not put the main window above the others"
type_text "def"
press F10
wait_until 5 not above ||
    fail "the second F10 left the main window above the others"
type_text "ghi"
text=$(editor_text)
case "$text" in
*abcdefghi) ;;
*) fail "keys typed after F10 were lost: the editor holds '$text'" ;;
esac
[ "$(focused_title)" = "$(xdotool getwindowname "$(main_window 2)")" ] || fail "the main window lost the keyboard to '$(focused_title)'"
journey_pass "F10 twice while writing: abc, def and ghi all landed"
