#!/usr/bin/env bash
# Two copies of the program, each writing its own text. Only one of them can
# hold the desktop's hot keys; F9 pressed while the writer is in the other
# one must act there: the question stands over the text it clears, belongs
# to the copy in front, and the text of the copy behind stays whole.
#   hot_key_two_copies.sh PATH/TO/penvox
source "$(dirname "$0")/lib.sh"
journey_begin hot_key_two_copies "$1" 2400x950
settings_started
FIRST_PID="" SECOND_PID=""
# journey_cleanup ends the copy named by PID; the other one ends here.
trap '[ -n "$FIRST_PID" ] && kill -KILL "$FIRST_PID" 2>/dev/null; [ -n "$SECOND_PID" ] && kill -KILL "$SECOND_PID" 2>/dev/null; journey_cleanup' EXIT

# questions_of PID: the question windows ("Penvox") the copy shows.
questions_of() { xdotool search --all --onlyvisible --pid "$1" --name '^Penvox$' 2>/dev/null; }
no_questions() { ! xdotool search --all --onlyvisible --name '^Penvox$' 2>/dev/null | grep -q .; }
# confirm_clear PID: both warnings of F9 answered with 确定.
confirm_clear() {
    local first_question
    first_question=$(questions_of "$1" | head -1)
    wait_until 3 has_focus "$first_question" || fail "the question does not have the keyboard"
    press Return # 确定: the first warning
    wait_until 10 bash -c "xdotool search --all --onlyvisible --pid $1 --name '^Penvox\$' | grep -qv '^$first_question\$'" ||
        fail "no second warning came"
    press Return # 确定: the second warning
    wait_until 10 no_questions || fail "the warnings did not close"
}
# starts_new_text WINDOW WORD: the copy is no longer writing, so a new title
# starts a new text, which holds the word typed into it and nothing else typed before.
starts_new_text() {
    click "$1" 300 48
    type_text "next"
    press Return
    type_text "$2"
    local text
    text=$(editor_text)
    case "$text" in
    *"words"*) fail "the copy the writer was in kept its text: its editor holds '$text'" ;;
    *"$2") ;;
    *) fail "the copy the writer was in did not start a new text: its editor holds '$text'" ;;
    esac
}

# The first copy starts first and takes the keys.
penvox_start
FIRST_PID=$PID
first=$(main_window) || fail "the first copy shows no main window"
xdotool windowmove "$first" 0 40
sleep 1
click "$first" 300 48 # the title box
type_text "one"
press Return # 开始书写
type_text "alpha words"

# The second copy: a run folder of its own, beside the first.
SECOND=$RUN/second
mkdir -p "$SECOND/config"
cp "$RUN/penvox" "$RUN/setting.ini" "$SECOND/"
(cd "$SECOND" && XDG_CONFIG_HOME="$SECOND/config" exec ./penvox) >>"$RUN/penvox.log" 2>&1 &
SECOND_PID=$!
disown "$SECOND_PID"
PID=$SECOND_PID
second=$(main_window) || fail "the second copy shows no main window"
xdotool windowmove "$second" 1250 40
sleep 1
click "$second" 300 48
type_text "two"
press Return
type_text "beta words"
wait_until 3 has_focus "$second" || fail "the second copy does not have the keyboard"

# F9 while the writer is in the second copy.
press F9
question=""
for _ in $(seq 50); do
    question=$(xdotool search --all --onlyvisible --name '^Penvox$' 2>/dev/null | head -1)
    [ -n "$question" ] && break
    sleep 0.2
done
[ -n "$question" ] || fail "F9 asked no question"
owner=$(xdotool getwindowpid "$question" 2>/dev/null)
[ "$owner" = "$SECOND_PID" ] || fail "the question of F9 belongs to the first copy (pid $owner), not to the second one the writer is in (pid $SECOND_PID)"
read -r qx qy qw qh <<<"$(geometry "$question")"
read -r sx sy sw sh <<<"$(geometry "$second")"
cx=$((qx + qw / 2)) cy=$((qy + qh / 2))
[ $cx -ge "$sx" ] && [ $cx -lt $((sx + sw)) ] && [ $cy -ge "$sy" ] && [ $cy -lt $((sy + sh)) ] ||
    fail "the question stands at $qx,$qy, not over the second copy's window at $sx,$sy"
confirm_clear "$SECOND_PID"

# The first copy still holds its text.
PID=$FIRST_PID
click "$first" 500 400
text=$(editor_text)
case "$text" in
*"alpha words") ;;
*) fail "the first copy's text was cleared: its editor holds '$text'" ;;
esac
PID=$SECOND_PID
starts_new_text "$second" gamma

# The writer in another program, the first copy's window minimised: the copy
# that holds the keys acts, and its window comes back to the front first, so
# its question stands over its text.
xdotool windowminimize "$first"
wait_until 5 bash -c "xprop -id $first WM_STATE | grep -q Iconic" || fail "the first copy's window was not minimised"
xmessage -geometry +1130+700 "another program" >/dev/null 2>&1 &
OTHER_PID=$!
other=""
wait_until 10 bash -c "xdotool search --all --onlyvisible --class Xmessage >/dev/null" || fail "xmessage did not come up"
other=$(xdotool search --all --onlyvisible --class Xmessage | head -1)
click "$other" 20 10
wait_until 5 has_focus "$other" || fail "the other program does not have the keyboard"
press F9
question=""
for _ in $(seq 50); do
    question=$(questions_of "$FIRST_PID" | head -1)
    [ -n "$question" ] && break
    sleep 0.2
done
kill "$OTHER_PID" 2>/dev/null
[ -n "$question" ] || fail "F9 in another program asked nothing in the first copy, which holds the keys"
wait_until 5 bash -c "xprop -id $first WM_STATE | grep -q Normal" || fail "the first copy asks with its window minimised"
wait_until 5 stacked_above "$first" "$second" || fail "the first copy asks without coming to the front"
press Escape # 取消: nothing is cleared
wait_until 10 no_questions || fail "the question did not close"
PID=$FIRST_PID
text=$(editor_text)
case "$text" in
*"alpha words") ;;
*) fail "the first copy's text was lost after the question was cancelled: its editor holds '$text'" ;;
esac

# The first copy ends: F9 in the second one still acts there.
kill -KILL "$FIRST_PID"
FIRST_PID=""
PID=$SECOND_PID
click "$second" 500 400
type_text " delta words"
press F9
wait_until 10 bash -c "xdotool search --all --onlyvisible --pid $SECOND_PID --name '^Penvox\$' | grep -q ." ||
    fail "F9 did nothing in the second copy once the first had ended"
confirm_clear "$SECOND_PID"
starts_new_text "$second" epsilon
journey_pass "F9 acted on the copy the writer was in; from another program the holder came to the front to ask"
