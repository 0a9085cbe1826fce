#!/usr/bin/env bash
# `penvox 第二章.md`: a file of no known kind given on the command line opens
# as text when it is text (a Markdown chapter in UTF-8 here), and a picture
# is refused with a message that says why, instead of an idle window.
#   open_any_text.sh PATH/TO/penvox
source "$(dirname "$0")/lib.sh"
journey_begin open_any_text "$1"
printf '# 第二章\n\n风起了，markdown chapter\n' >"$RUN/第二章.md"
printf '\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10' >"$RUN/cover.png"

settings_started
penvox_start "$RUN/第二章.md"
main=$(main_window) || fail "no main window"
sleep 1.5
click "$main" 400 300
text=$(editor_text)
case "$text" in
*"markdown chapter"*) ;;
*) fail "第二章.md did not open: the editor holds '$text'" ;;
esac
penvox_kill

penvox_start "$RUN/cover.png"
main_window >/dev/null || fail "no main window"
box=$(wait_window "Penvox" 10) || fail "a picture given on the command line got no message"
message=$(message_text "$box")
case "$message" in
*"这不是文本文件"*) ;;
*) fail "the message does not say the file is not text: '$message'" ;;
esac
journey_pass
