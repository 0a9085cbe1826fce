#!/usr/bin/env bash
# Find next, then typing on: the word found is selected in the editor and the
# next keys replace it; after the not-found message "记事本" the caret stands
# at the end and the next keys land there. The writer never clicks back into
# the editor: finding gives it the keyboard.
#   find_then_type.sh PATH/TO/penvox
source "$(dirname "$0")/lib.sh"
journey_begin find_then_type "$1"
settings_started
penvox_start
main=$(main_window) || fail "no main window"
sleep 1
click "$main" 300 48  # the title box
type_text "查找"
press Return  # 开始书写
type_text "one two three one"
press ctrl+Home  # the search runs down from the caret

press ctrl+f
find=$(wait_window "查找" 10) || fail "Ctrl+F opened no find window"
wait_until 3 has_focus "$find" || fail "the find window did not take the keyboard"
type_text "two"
click "$find" 299 25  # 查找下一个
wait_until 5 has_focus "$main" || fail "查找下一个 did not give the main window the keyboard (it is with '$(focused_title)')"
type_text "X"
text=$(editor_text)
case "$text" in
*"one X three one") ;;
*) fail "the key typed after 查找下一个 did not replace the word found: the editor holds '$text'" ;;
esac

press ctrl+f
find=$(wait_window "查找" 10) || fail "Ctrl+F did not bring the find window back"
wait_until 3 has_focus "$find" || fail "the find window did not take the keyboard the second time"
type_text "four"
click "$find" 299 25
box=$(wait_window "记事本" 10) || fail "no not-found message"
wait_until 3 has_focus "$box" || fail "the not-found message does not have the keyboard"
press Return
wait_gone "记事本" || fail "the not-found message did not close on Return"
wait_until 5 has_focus "$main" || fail "after the not-found message the keyboard is with '$(focused_title)', not the main window"
type_text "Y"
text=$(editor_text)
case "$text" in
*"one X three oneY") ;;
*) fail "the key typed after the not-found message did not land at the end: the editor holds '$text'" ;;
esac
journey_pass "after find next and after the not-found message the keys land in the editor"
