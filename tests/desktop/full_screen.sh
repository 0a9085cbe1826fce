#!/usr/bin/env bash
# F11 writes on the whole screen and keeps the keyboard in the editor; F11
# again, or Escape, gives the window back its place.
#   full_screen.sh PATH/TO/penvox
source "$(dirname "$0")/lib.sh"
journey_begin full_screen "$1"

settings_started
penvox_start
main=$(main_window) || fail "no main window"
read -r x0 y0 w0 h0 <<<"$(geometry "$main")"
read -r _ _ w _ <<<"$(geometry "$main")"
click "$main" $((w - 126 + 36)) 16  # 开始书写
sleep 1
click "$main" 400 300
press ctrl+End
type_text "before"

for leave in F11 Escape; do
    press F11
    wait_until 5 bash -c "[ \"\$(xwininfo -id $main | awk '/^ *Width:/ {print \$2}')\" = $SCREEN_W ]" ||
        fail "F11 did not fill the screen: $(geometry "$main") on ${SCREEN_W}x$SCREEN_H"
    read -r x y w h <<<"$(geometry "$main")"
    [ "$x $y $w $h" = "0 0 $SCREEN_W $SCREEN_H" ] || fail "the full-screen window lies at $x $y $w $h"
    type_text " full"
    press "$leave"
    wait_until 5 bash -c "[ \"\$(xwininfo -id $main | awk '/^ *Width:/ {print \$2}')\" = $w0 ]" ||
        fail "$leave did not give the window back its size: $(geometry "$main")"
done
read -r x y w h <<<"$(geometry "$main")"
[ "$w $h" = "$w0 $h0" ] || fail "the window came back at $w x $h, not $w0 x $h0"
press ctrl+End
text=$(editor_text)
case "$text" in
*"before full full"*) ;;
*) fail "the keys typed on the whole screen did not land in the editor: '$text'" ;;
esac
journey_pass
