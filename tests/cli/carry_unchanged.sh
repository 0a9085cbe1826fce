#!/bin/sh
# penvox-cli carries a text on (encrypt, relay send) only when it comes back
# unchanged: a text file with a zero byte, bytes not valid in its encoding,
# UTF-16 without its byte-order mark or mixed line ends is refused with the
# reason the program gives when it opens one, and nothing is written; standard
# input is bounded as every read is; decrypt judges a wrong password on every
# decrypted byte, as the program does.
#   carry_unchanged.sh PATH/TO/penvox-cli
set -u
cli=${1:?usage: carry_unchanged.sh PATH/TO/penvox-cli}
. "$(dirname "$0")/common.sh"
XDG_RUNTIME_DIR=$work/runtime
export XDG_RUNTIME_DIR
relay=$XDG_RUNTIME_DIR/penvox/p穿越.txt

zero_reason='文件中含有零字节，它可能不是文本文件，或是没有字节顺序标记的 UTF-16 文件'
printf 'ab\000cd' >"$work/zero.txt"
printf 'ok\377\316\304' >"$work/broken.txt"
printf '第一章\r\n夜里下了雪。' | iconv -f UTF-8 -t UTF-16LE >"$work/utf16.txt"
printf 'one\r\ntwo\nthree' >"$work/mixed.txt"

# refused NAME REASON: encrypt and relay send each refuse the file with exit
# code 1 and one line naming it and the reason, and write nothing.
refused() {
    file=$work/$1
    printf 'kept' >"$work/out.pxt"
    "$cli" encrypt "$file" -o "$work/out.pxt" >"$work/stdout" 2>"$work/err"
    got=$?
    [ $got -eq 1 ] || fail "encrypt $1: exit code $got, expected 1"
    grep -qF "cannot encrypt \"$file\" unchanged: $2" "$work/err" || fail "encrypt $1 said: $(cat "$work/err")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "encrypt $1: expected one line on standard error: $(cat "$work/err")"
    [ "$(cat "$work/out.pxt")" = kept ] || fail "encrypt $1 wrote over its output"
    [ "$(ls -A "$work" | grep -c '^\.penvox-')" -eq 0 ] || fail "encrypt $1 left a temporary file"

    "$cli" relay send --timeout 1 "$file" >"$work/stdout" 2>"$work/err"
    got=$?
    [ $got -eq 1 ] || fail "relay send $1: exit code $got, expected 1"
    grep -qF "cannot send \"$file\" unchanged: $2" "$work/err" || fail "relay send $1 said: $(cat "$work/err")"
    [ -e "$relay" ] && fail "relay send $1 wrote the relay file"

    "$cli" relay send --timeout 1 <"$file" >"$work/stdout" 2>"$work/err"
    got=$?
    [ $got -eq 1 ] || fail "relay send of $1 from standard input: exit code $got, expected 1"
    grep -qF "cannot send standard input unchanged: $2" "$work/err" ||
        fail "relay send of $1 from standard input said: $(cat "$work/err")"
    [ -e "$relay" ] && fail "relay send of $1 from standard input wrote the relay file"
}

refused zero.txt "$zero_reason"
refused utf16.txt "$zero_reason"
refused broken.txt '文件中有按 GBK 编码读不出的字节，它们显示为“�”'
refused mixed.txt '文件中混用了不同的换行符'

# What comes back unchanged is still carried: UTF-16 with its mark.
{ printf '\377\376'; cat "$work/utf16.txt"; } >"$work/marked.txt"
"$cli" encrypt "$work/marked.txt" -o "$work/marked.pxt" 2>"$work/err" || fail "encrypt of marked UTF-16: $(cat "$work/err")"
"$cli" decrypt "$work/marked.pxt" >"$work/back" 2>"$work/err" || fail "decrypt of marked UTF-16: $(cat "$work/err")"
printf '第一章\r\n夜里下了雪。' | iconv -f UTF-8 -t GBK >"$work/want"
cmp -s "$work/back" "$work/want" || fail "marked UTF-16 came back as $(hex "$work/back")"
[ -s "$work/err" ] && fail "a good document drew a message: $(cat "$work/err")"

# An encrypted document sent under a wrong password is refused, not sent garbled.
"$cli" relay send --timeout 1 "$work/marked.pxt" --password wrong >/dev/null 2>"$work/err"
got=$?
[ $got -eq 1 ] || fail "relay send under a wrong password: exit code $got, expected 1"
grep -q 'password is probably wrong' "$work/err" || fail "relay send under a wrong password said: $(cat "$work/err")"
[ -e "$relay" ] && fail "relay send under a wrong password wrote the relay file"

# Standard input without end (a device that never runs dry) stops at 512 MiB.
"$cli" relay send --timeout 1 </dev/zero >/dev/null 2>"$work/err"
got=$?
[ $got -eq 1 ] || fail "relay send of endless input: exit code $got, expected 1"
grep -qF 'cannot read standard input: 文件太大（超过 512 MB）' "$work/err" ||
    fail "relay send of endless input said: $(cat "$work/err")"
[ -e "$relay" ] && fail "relay send of endless input wrote the relay file"

# decrypt: bytes that decrypt (no password) to "ab", a zero byte and 0xFF.
# The key stream of the empty password is 58 af d3 6e (the reference vector
# "1234" -> 69 9d e0 5a of round_trip.sh); "ab" before the zero byte looks
# like text, the whole does not, and the program calls the password wrong.
printf '\071\315\323\221' >"$work/garbled.pxt"
"$cli" decrypt "$work/garbled.pxt" >"$work/out" 2>"$work/err"
got=$?
[ $got -eq 0 ] || fail "decrypt of a garbled document: exit code $got, expected 0"
[ "$(cat "$work/out")" = ab ] || fail "decrypt of a garbled document printed $(hex "$work/out")"
grep -q 'password is probably wrong' "$work/err" || fail "decrypt judged the password on the text cut at the zero byte"

finish "penvox-cli carrying unchanged"
