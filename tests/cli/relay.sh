#!/bin/sh
# Drives "penvox-cli relay" as a script taking part in the relay would: a
# send waits for a receive and ends when the file is taken, both versions
# carry the text, and a wrong version, a missing file or nobody receiving
# each end with their message and exit code.
#   relay.sh PATH/TO/penvox-cli
set -u
cli=${1:?usage: relay.sh PATH/TO/penvox-cli}
. "$(dirname "$0")/common.sh"
XDG_RUNTIME_DIR=$work/runtime
export XDG_RUNTIME_DIR
relay=$XDG_RUNTIME_DIR/penvox/p穿越.txt

# wait_for_file: up to ten seconds for the relay file to turn up.
wait_for_file() {
    i=0
    while [ ! -e "$relay" ] && [ $i -lt 100 ]; do
        sleep 0.1
        i=$((i + 1))
    done
    [ -e "$relay" ]
}

# --- version 1 from standard input: UTF-8 in, GBK in the file ------------------
printf '\344\275\240\345\245\275' | "$cli" relay send --timeout 20 >"$work/send.out" 2>"$work/send.err" &
sender=$!
if wait_for_file; then
    [ "$(hex "$relay")" = "c4 e3 ba c3" ] || fail "v1 relay file holds $(hex "$relay"), expected c4 e3 ba c3"
    mode=$(stat -c %a "$XDG_RUNTIME_DIR/penvox")
    [ "$mode" = 700 ] || fail "the relay folder is $mode, expected 700"
    "$cli" relay receive >"$work/received" 2>"$work/receive.err" || fail "v1 receive failed: $(cat "$work/receive.err")"
    [ "$(hex "$work/received")" = "c4 e3 ba c3" ] || fail "v1 receive printed $(hex "$work/received")"
    [ -e "$relay" ] && fail "the relay file is still there after a receive"
else
    fail "v1 send wrote no relay file: $(cat "$work/send.err")"
fi
wait $sender
got=$?
[ $got -eq 0 ] || fail "v1 send ended with $got after its text was taken"
grep -q 'waiting up to 20 seconds for a receiver' "$work/send.err" || fail "v1 send did not say how long it waits"
[ -s "$work/send.out" ] && fail "send printed on standard output"

# --- version 2 from a GBK file: the cipher in the file, the text back out ------
printf '第一章\r\n夜里下了雪。' | iconv -f UTF-8 -t GBK >"$work/chapter.txt"
"$cli" relay send --v2 --timeout 20 "$work/chapter.txt" 2>"$work/send.err" &
sender=$!
if wait_for_file; then
    cmp -s "$relay" "$work/chapter.txt" && fail "v2 relay file holds the plain text"
    [ "$(wc -c <"$relay")" -eq "$(wc -c <"$work/chapter.txt")" ] || fail "v2 relay file is not as long as the text"
    # A version 1 receiver cannot tell; a version 2 receiver of a v1 file can (below).
    "$cli" relay receive --v2 --encoding utf-8 >"$work/received" 2>"$work/receive.err" ||
        fail "v2 receive failed: $(cat "$work/receive.err")"
    printf '第一章\n夜里下了雪。' >"$work/chapter-utf8.txt"
    cmp -s "$work/received" "$work/chapter-utf8.txt" || fail "v2 receive --encoding utf-8 printed $(hex "$work/received")"
else
    fail "v2 send wrote no relay file: $(cat "$work/send.err")"
fi
wait $sender || fail "v2 send did not end well: $(cat "$work/send.err")"

# --- an encrypted document is sent as its text ----------------------------------
"$cli" encrypt "$work/chapter.txt" --password 雪 -o "$work/chapter.pxt" 2>/dev/null || fail "encrypt for the relay failed"
"$cli" relay send --timeout 20 "$work/chapter.pxt" --password 雪 2>"$work/send.err" &
sender=$!
if wait_for_file; then
    cmp -s "$relay" "$work/chapter.txt" || fail "an encrypted document was not sent as its text: $(hex "$relay")"
    "$cli" relay receive >/dev/null 2>&1
fi
wait $sender || fail "the send of an encrypted document did not end well: $(cat "$work/send.err")"

# --- a version 1 file received as version 2: refused, the file kept ------------
printf 'plain words, sent with version one' | "$cli" relay send --v1 --timeout 20 2>/dev/null &
sender=$!
if wait_for_file; then
    "$cli" relay receive --v2 >"$work/received" 2>"$work/receive.err"
    got=$?
    [ $got -eq 1 ] || fail "v2 receive of a v1 file ended with $got, expected 1"
    grep -q 'sent with --v1' "$work/receive.err" || fail "v2 receive of a v1 file said: $(cat "$work/receive.err")"
    [ -s "$work/received" ] && fail "v2 receive of a v1 file printed something"
    [ -e "$relay" ] || fail "a refused receive deleted the file"
    "$cli" relay receive --v1 >"$work/received" 2>/dev/null
    [ "$(cat "$work/received")" = "plain words, sent with version one" ] || fail "v1 receive after the refusal printed $(cat "$work/received")"
fi
wait $sender || fail "the v1 send before the refusal did not end well"

# --- a relay folder that is not the user's own, a planted link, a pipe --------
# Each time the send and the receive refuse with the reason, and the writer's
# novel that a planted link points at stays as it was.
printf 'the novel, chapter one' >"$work/novel.txt"
folder=$XDG_RUNTIME_DIR/penvox
plant() {  # plant KIND: the relay folder (and file) as another user might leave them
    rm -rf "$folder" "$work/elsewhere"
    case $1 in
    open)
        mkdir -m 777 "$folder" && chmod 777 "$folder"
        ln -s "$work/novel.txt" "$relay"
        ;;
    linked)
        mkdir -m 700 "$work/elsewhere"
        ln -s "$work/novel.txt" "$work/elsewhere/p穿越.txt"
        ln -s "$work/elsewhere" "$folder"
        ;;
    foreign)
        mkdir -m 777 "$folder" && chmod 777 "$folder"
        ln -s "$work/novel.txt" "$relay"
        chown -h 4242:4242 "$relay" && chown 4242:4242 "$folder"
        ;;
    esac
}
for kind in open linked foreign; do
    if [ $kind = foreign ] && [ "$(id -u)" -ne 0 ]; then
        echo "skipped: another user's relay folder needs root (chown)"
        continue
    fi
    plant $kind
    case $kind in
    open) said='的权限是 777' ;;
    linked) said='是一个符号链接' ;;
    foreign) said='属于另一个用户' ;;
    esac
    printf 'overwritten!' | timeout 20 "$cli" relay send --timeout 2 >/dev/null 2>"$work/send.err"
    got=$?
    [ $got -eq 1 ] || fail "a send into the $kind relay folder ended with $got, expected 1"
    grep -q "$said" "$work/send.err" || fail "a send into the $kind relay folder said: $(cat "$work/send.err")"
    [ "$(cat "$work/novel.txt")" = 'the novel, chapter one' ] ||
        fail "a send into the $kind relay folder wrote through the planted link: the novel holds $(cat "$work/novel.txt")"
    timeout 20 "$cli" relay receive >"$work/received" 2>"$work/receive.err"
    got=$?
    [ $got -eq 1 ] || fail "a receive from the $kind relay folder ended with $got, expected 1"
    grep -q "$said" "$work/receive.err" || fail "a receive from the $kind relay folder said: $(cat "$work/receive.err")"
    [ -s "$work/received" ] && fail "a receive from the $kind relay folder printed $(cat "$work/received")"
done
rm -rf "$folder" "$work/elsewhere"

# A link at the file in the user's own folder: a send replaces it, a receive never reads through it.
mkdir -m 700 "$folder"
ln -s "$work/novel.txt" "$relay"
timeout 20 "$cli" relay receive >"$work/received" 2>"$work/receive.err"
[ $? -eq 1 ] || fail "a receive through a planted link did not fail"
grep -q '符号链接' "$work/receive.err" || fail "a receive through a planted link said: $(cat "$work/receive.err")"
[ -s "$work/received" ] && fail "a receive through a planted link printed the novel"
printf 'sent' | "$cli" relay send --timeout 20 2>"$work/send.err" &
sender=$!
wait_until_plain() {
    i=0
    while [ -L "$relay" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
    [ ! -L "$relay" ]
}
wait_until_plain || fail "the send left the planted link in place"
[ "$(cat "$work/novel.txt")" = 'the novel, chapter one' ] || fail "a send wrote through a planted link into the novel"
"$cli" relay receive >"$work/received" 2>/dev/null
[ "$(cat "$work/received")" = sent ] || fail "the send over a planted link was received as $(cat "$work/received")"
wait $sender || fail "the send over a planted link did not end well: $(cat "$work/send.err")"

# A pipe at the file: the receive refuses at once instead of waiting for a writer.
mkfifo "$relay"
timeout 10 "$cli" relay receive >"$work/received" 2>"$work/receive.err"
got=$?
[ $got -eq 1 ] || fail "a receive from a pipe ended with $got, expected 1 (124: it waited)"
grep -q '不是普通文件' "$work/receive.err" || fail "a receive from a pipe said: $(cat "$work/receive.err")"
rm -f "$relay"
# --- a timeout past what the clock can count: no time limit, not giving up ----
for huge in 9223372036854775807 99999999999999999999999; do
    printf 'patience' | "$cli" relay send --timeout $huge 2>"$work/send.err" &
    sender=$!
    if wait_for_file; then
        sleep 1
        kill -0 $sender 2>/dev/null || fail "--timeout $huge gave up at once: $(cat "$work/send.err")"
        "$cli" relay receive >"$work/received" 2>/dev/null
        [ "$(cat "$work/received")" = patience ] || fail "--timeout $huge: received $(cat "$work/received")"
    else
        fail "--timeout $huge wrote no relay file or took it back at once: $(cat "$work/send.err")"
        kill $sender 2>/dev/null
    fi
    wait $sender || fail "--timeout $huge: the send did not end well: $(cat "$work/send.err")"
    grep -q 'without a time limit' "$work/send.err" || fail "--timeout $huge said: $(cat "$work/send.err")"
done

# --- nothing sent, nobody receiving, bad arguments -----------------------------
"$cli" relay receive >"$work/received" 2>"$work/receive.err"
got=$?
[ $got -eq 1 ] || fail "receive without a file ended with $got, expected 1"
grep -q 'nothing has been sent' "$work/receive.err" || fail "receive without a file said: $(cat "$work/receive.err")"

printf 'x' | "$cli" relay send --timeout 1 2>"$work/send.err"
got=$?
[ $got -eq 1 ] || fail "a send nobody takes ended with $got, expected 1"
grep -q 'no receiver took the text' "$work/send.err" || fail "a send nobody takes said: $(cat "$work/send.err")"
[ -e "$relay" ] && fail "a send nobody took left its file behind"

for args in "send --v1 --v2" "receive --v1 --v2" "fetch" "send --timeout soon" "receive extra"; do
    # shellcheck disable=SC2086
    "$cli" relay $args </dev/null >/dev/null 2>"$work/err"
    got=$?
    [ $got -eq 2 ] || fail "relay $args ended with $got, expected 2"
    [ -s "$work/err" ] || fail "relay $args said nothing"
done

"$cli" relay </dev/null >/dev/null 2>"$work/err"
got=$?
[ $got -eq 2 ] || fail "relay without an action ended with $got, expected 2"
grep -q 'relay: missing the action (send or receive)' "$work/err" || fail "relay without an action said: $(cat "$work/err")"

finish "penvox-cli relay"
