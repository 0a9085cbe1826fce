#!/usr/bin/env bash
# Chinese typed through fcitx5's pinyin (its keys never reach the program as
# key presses): with the key sound 经典键盘音 chosen, "nihao" and the space
# that commits 你好 are heard, and 你好 lands in the editor.
#   input_method.sh PATH/TO/penvox
source "$(dirname "$0")/lib.sh"
journey_begin input_method "$1"
sound_begin
input_method_begin
settings_started "键盘音=1"
penvox_start
main=$(main_window) || fail "no main window"
sleep 1
click "$main" 300 48  # the title box
press Return          # 开始书写: a temporary text
sleep 1
listen
xdotool type --delay 120 "nihao"
press space
heard_something() { [ "$(loudest)" -gt 300 ]; }
wait_until 5 heard_something || fail "typing pinyin with 经典键盘音 chosen was not heard (loudest sample $(loudest))"
text=$(editor_text)
case "$text" in
*你好) ;;
*) fail "the input method's 你好 did not land in the editor: it holds '$text'" ;;
esac
journey_pass "pinyin typed through fcitx5 is heard and lands in the editor"
