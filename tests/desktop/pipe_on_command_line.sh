#!/usr/bin/env bash
# A named pipe opened as a document (`penvox pipe.txt`, as a file manager's
# "Open with" would): the program says at once that it is no regular file
# instead of waiting for a writer at the pipe's other end, the window keeps
# answering, and what the writer types after the message lands in the editor.
#   pipe_on_command_line.sh PATH/TO/penvox
source "$(dirname "$0")/lib.sh"
journey_begin pipe_on_command_line "$1"
settings_started
mkfifo "$RUN/pipe.txt"
penvox_start "$RUN/pipe.txt"
main=$(main_window) || fail "no main window"
box=$(wait_window "Penvox" 20) || fail "no message about the pipe: the program waits on it"
message=$(message_text "$box")
case "$message" in
*"无法打开文件：$RUN/pipe.txt"*"原因：这不是普通文件"*) ;;
*) fail "the message does not say the pipe is no regular file: '$message'" ;;
esac
press Return
wait_gone "Penvox" || fail "the message did not close on Return"

wait_until 5 has_focus "$main" || fail "after the message the keyboard is with '$(focused_title)', not the main window"
click "$main" 300 48  # the title box
type_text "after the pipe"
press Return  # 开始书写
type_text "typed at once"
text=$(editor_text)
case "$text" in
*"typed at once") ;;
*) fail "the keys typed after the message did not land: the editor holds '$text'" ;;
esac
journey_pass "the pipe was refused with its reason and the window kept answering"
