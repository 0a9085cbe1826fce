#!/usr/bin/env bash
# Ctrl+S keeps writing. A new text: Ctrl+S brings up the real save dialog,
# which starts in the writer's documents folder (a bare name typed there lands
# in ~/Documents); the writer types on, and the second Ctrl+S writes the same
# file at once, without a dialog. The text stays in the editor throughout.
#   keep_writing.sh PATH/TO/penvox
source "$(dirname "$0")/lib.sh"
journey_begin keep_writing "$1"
mkdir -p "$HOME/Documents"

settings_started
penvox_start
main=$(main_window) || fail "no main window"
read -r _ _ w _ <<<"$(geometry "$main")"
click "$main" $((w - 126 + 36)) 16  # 开始书写: a temporary text
sleep 1
click "$main" 400 300
press ctrl+End
type_text "first words"
press ctrl+s
dialog=$(wait_window "保存文件" 10) || fail "Ctrl+S on a new text brought up no save dialog"
xdotool windowactivate --sync "$dialog" 2>/dev/null
sleep 0.5
type_text "draft"
press Return
wait_gone "保存文件" || fail "the save dialog stayed open"
wait_until 10 test -f "$HOME/Documents/draft.txt" ||
    fail "the file is not in the documents folder: $(find "$RUN" -name 'draft*' | head -3)"
grep -q 'first words' "$HOME/Documents/draft.txt" || fail "the saved file does not hold the text"

# The writing goes on: typing lands in the editor, and Ctrl+S writes the same file without a dialog.
xdotool windowactivate --sync "$main" 2>/dev/null
press ctrl+End
type_text " and more"
press ctrl+s
sleep 1.5
find_window "保存文件" >/dev/null && fail "the second Ctrl+S asked for a place again"
find_window "Penvox" >/dev/null && fail "the second Ctrl+S asked a question"
grep -q 'first words and more' "$HOME/Documents/draft.txt" ||
    fail "the second Ctrl+S did not write the text typed after the first: $(iconv -f GB18030 -t UTF-8 "$HOME/Documents/draft.txt")"
text=$(editor_text)
case "$text" in
*"first words and more"*) ;;
*) fail "the editor does not hold the text after the saves: '$text'" ;;
esac
journey_pass
