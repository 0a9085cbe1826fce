#!/usr/bin/env bash
# The program ended from outside while a new text is unsaved, manuscript
# recovery off (the default): `kill -TERM` (a shut-down, a service manager)
# and `kill -HUP` (a closed terminal) each end it without a question, the
# text is kept as a version under 备份/历史/<title>/, and the next start says
# where it is.
#   killed.sh PATH/TO/penvox
source "$(dirname "$0")/lib.sh"
journey_begin killed "$1"
settings_started

# write_and_end SIGNAL TITLE TEXT: a new text written, then the signal.
write_and_end() {
    penvox_start
    local main
    main=$(main_window) || fail "no main window"
    sleep 1
    click "$main" 300 48
    type_text "$2"
    press Return  # 开始书写
    type_text "$3"
    sleep 0.5
    kill -"$1" "$PID"
    wait_until 15 not alive || fail "the program did not end on SIG$1"
    PID=""
    local version
    version=$(ls "$RUN/备份/历史/$2/" 2>/dev/null | tail -1)
    [ -n "$version" ] || fail "after SIG$1 no version of '$2' was kept"
    iconv -f GB18030 -t UTF-8 "$RUN/备份/历史/$2/$version" | grep -q "$3" ||
        fail "after SIG$1 the version kept does not hold the text typed"
}

write_and_end TERM night "the ship walks in the fog"
[ -n "$(setting 软件设置 未保存文字)" ] || fail "setting.ini does not say where the text was kept"
penvox_start
main_window >/dev/null || fail "no main window on the next start"
box=$(wait_window "Penvox" 15) || fail "the next start did not say where the unsaved text was kept"
xdotool windowactivate --sync "$box"
press Return
wait_gone "Penvox" || fail "the message did not close"
wait_until 5 bash -c "[ -z \"\$(iconv -f GB18030 -t UTF-8 '$RUN/setting.ini' | tr -d '\r' | grep '^未保存文字=.')\" ]" ||
    fail "the kept text is still to be told after it was told"
penvox_kill

write_and_end HUP lighthouse "the light came on"
journey_pass "SIGTERM and SIGHUP keep the unsaved text, and the next start says where"
