#!/usr/bin/env bash
# A web novelist's evening: a chapter pasted in, Ctrl+Shift+L typesets it in
# the editor (indent, one empty line between paragraphs, full-width marks,
# curly quotes, 3.14 untouched), typing goes on after it, and a click on the
# writing clock's pane brings up the writing calendar, on the screen, drawn,
# with today's writing kept in 写作记录.csv.
#   typeset_calendar.sh PATH/TO/penvox
source "$(dirname "$0")/lib.sh"
journey_begin typeset_calendar "$1"

settings_started
penvox_start
main=$(main_window) || fail "no main window"
read -r _ _ w h <<<"$(geometry "$main")"
click "$main" $((w - 126 + 36)) 16  # 开始书写: a temporary text
sleep 1
click "$main" 400 300
press ctrl+End Return
printf '  夜里下了雪,很大.\n\n\n他说"冷"...圆周率3.14' | xclip -selection clipboard -i
press ctrl+v
sleep 0.5
press ctrl+shift+l
sleep 0.5
text=$(editor_text)
case "$text" in
*$'　　夜里下了雪，很大。\n\n　　他说“冷”……圆周率3.14'*) ;;
*) fail "Ctrl+Shift+L did not typeset the chapter: '$text'" ;;
esac
# The writing goes on where it was: at the end of the last paragraph.
press End ctrl+End
type_text "abc"
text=$(editor_text)
case "$text" in
*'圆周率3.14abc') ;;
*) fail "typing after the typesetting did not land at the end: '$text'" ;;
esac

# The writing clock's pane opens the calendar.
click "$main" 270 $((h - 8))
calendar=$(wait_window "写作日历" 10) || fail "a click on the writing clock's pane brought up no calendar"
on_screen "$calendar" || fail "the calendar window is not wholly on the screen"
read -r _ _ cw ch <<<"$(geometry "$calendar")"
[ "$cw" -ge 700 ] && [ "$ch" -ge 400 ] || fail "the calendar window is only ${cw}x${ch}"
sleep 0.5
import -window "$calendar" "$(shots_dir)/typeset_calendar-calendar.png" 2>/dev/null
# Drawn: the bars, the grid and the figures are more than a few colours.
[ "$(colours_in "$calendar" 0 0 "$cw" "$ch" | wc -l)" -ge 8 ] || fail "the calendar window looks empty"
# Today's writing is in the record.
wait_until 5 grep -q "^$(date +%Y-%m-%d),[1-9]" "$RUN/写作记录.csv" ||
    fail "today's writing is not in 写作记录.csv: $(cat "$RUN/写作记录.csv" 2>/dev/null)"
journey_pass
