#!/usr/bin/env bash
# A copy started from a folder without a setting.ini beside it (a build
# folder, a downloaded program) keeps the writer's files in the data folder
# ($XDG_DATA_HOME/penvox): after the first start the settings are there, and
# nothing was written beside the program or in the folder it was started
# from, so deleting that folder deletes none of them.
#   data_folder.sh PATH/TO/penvox
source "$(dirname "$0")/lib.sh"
journey_begin data_folder "$1"
rm -f "$RUN/setting.ini"
data="$XDG_DATA_HOME/penvox"

penvox_start
licence=$(wait_window "许可协议") || fail "no licence window on a first start"
click "$licence" 215 334  # 我接受
wizard=$(wait_window "第一次使用" 10) || fail "no wizard after accepting the licence"
click "$wizard" 388 462  # 开始使用
window=$(main_window 40) || fail "the main window did not appear after the wizard"
[ -f "$data/setting.ini" ] || fail "no setting.ini in the data folder $data"
iconv -f GB18030 -t UTF-8 "$data/setting.ini" | tr -d '\r' | grep -qx 'first=真' ||
    fail "the data folder's setting.ini does not hold first=真"

sleep 1
penvox_kill
ls "$RUN" | grep -qx 'setting.ini' && fail "a setting.ini was written beside the program"
[ -e "$RUN/备份" ] && fail "a backup folder was made beside the program"
[ -d "$data" ] || fail "the data folder is gone"
journey_pass
