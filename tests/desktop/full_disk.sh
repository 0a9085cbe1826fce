#!/usr/bin/env bash
# A document in a folder that takes no new file, on a disk that is full:
# "立刻保存" with "是" can only write over the file in place. The program keeps
# the old content as a version first, finds that the longer text has no room
# before it writes a byte, and says so truthfully: the file keeps its old
# content whole and the text stays in the editor. Once there is room, the
# same save writes the new text over the file in place.
#   full_disk.sh PATH/TO/penvox
# The disk is a small tmpfs mounted here, and the folder is made immutable
# (root, who runs this, is not stopped by permission bits): without the right
# to do either, the journey is skipped with its reason (exit code 77).
source "$(dirname "$0")/lib.sh"
journey_begin full_disk "$1"
skip() {
    echo "SKIP (full_disk): $*"
    exit 77
}
disk=$RUN/disk docs=$RUN/disk/docs
full_disk_cleanup() {
    [ -n "$PID" ] && kill -KILL "$PID" 2>/dev/null && wait_until 10 not alive
    PID=""
    chattr -i "$docs" 2>/dev/null
    umount "$disk" 2>/dev/null
    journey_cleanup
}
trap full_disk_cleanup EXIT
mkdir "$disk"
mount -t tmpfs -o size=256k tmpfs "$disk" 2>/dev/null || skip "no tmpfs can be mounted here (mounting needs root)"
mkdir "$docs"
for i in $(seq 54); do printf 'line %02d of the old text, which must come through whole, every word of it..\n' "$i"; done >"$docs/draft.txt"
cp "$docs/draft.txt" "$RUN/old.txt"
dd if=/dev/zero of="$disk/fill" bs=4096 2>/dev/null  # until the disk is full
chattr +i "$docs" 2>/dev/null || skip "the folder cannot be made immutable here"
touch "$docs/new" 2>/dev/null && skip "the immutable folder still takes new files"

settings_started
penvox_start "$docs/draft.txt"
main=$(main_window) || fail "no main window"
wait_until 20 bash -c "xprop -id $main WM_NAME >/dev/null" || fail "the main window went away"
click "$main" 400 300  # into the editor
press ctrl+End
typed="and new words at the end, more than the full disk has room for."  # past the 4096 bytes of one page
type_text "$typed"

save() {
    local x y w h
    read -r x y w h <<<"$(geometry "$main")"
    click "$main" $((w - 126 + 36)) 16  # 立刻保存
    local question
    question=$(wait_window "Penvox" 10) || fail "立刻保存 asked nothing"
    xdotool windowactivate --sync "$question" 2>/dev/null
    wait_until 3 has_focus "$question" || fail "the question does not have the keyboard"
    press Return  # 是: over the file
}
save
box=$(wait_window "Penvox" 10) || fail "no message after the failed save"
cmp -s "$docs/draft.txt" "$RUN/old.txt" ||
    fail "the failed save changed the file: it now begins '$(head -c 60 "$docs/draft.txt")' and has $(wc -c <"$docs/draft.txt") bytes"
message=$(message_text "$box")
case "$message" in
*"保存失败，文件没有写入：$docs/draft.txt"*"原因：设备上没有空间"*"您的文字仍在编辑框中，没有丢失。"*) ;;
*) fail "the message does not say truthfully that nothing was written: '$message'" ;;
esac
versions=("$RUN/备份/历史/draft/"*.txt)
[ -f "${versions[0]}" ] && cmp -s "${versions[0]}" "$RUN/old.txt" || fail "no version of the old content in 备份/历史/draft"
press Return
wait_gone "Penvox" || fail "the message did not close on Return"
text=$(editor_text)
case "$text" in
*"$typed") ;;
*) fail "the text is no longer in the editor: '$(tail -c 80 <<<"$text")'" ;;
esac

# Room again: the same save goes over the file in place.
rm -f "$disk/fill"
save
wait_until 10 not find_window "Penvox" || fail "a message came after the save with room: '$(message_text "$(find_window Penvox)")'"
{ cat "$RUN/old.txt"; printf '%s' "$typed"; } >"$RUN/new.txt"
wait_until 5 cmp -s "$docs/draft.txt" "$RUN/new.txt" ||
    fail "the save with room did not write the new text: the file has $(wc -c <"$docs/draft.txt") bytes"
[ "$(ls -A "$docs")" = draft.txt ] || fail "the folder holds $(ls -A "$docs")"
journey_pass "no room: nothing written and said so, the old content kept as a version; with room: written in place"
