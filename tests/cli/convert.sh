#!/bin/sh
# Drives "penvox-cli convert" as a user converting a manuscript would: both
# directions, the text in GBK whatever the file's encoding, the byte length
# kept, an encrypted document, and the refusals.
#   convert.sh PATH/TO/penvox-cli
set -u
cli=${1:?usage: convert.sh PATH/TO/penvox-cli}
. "$(dirname "$0")/common.sh"

gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK; }

# expect DIRECTION FILE WANT_UTF8 [ARGS...]
expect() {
    direction=$1 file=$2 want=$3
    shift 3
    "$cli" convert --to "$direction" "$file" "$@" >"$work/out" 2>"$work/err"
    got=$?
    [ $got -eq 0 ] || fail "convert --to $direction $file ended with $got: $(cat "$work/err")"
    gbk "$want" >"$work/want"
    cmp -s "$work/out" "$work/want" || fail "convert --to $direction $file printed $(iconv -f GBK -t UTF-8 <"$work/out")"
}

gbk "$(printf '第一章 龙飞凤舞\r\n他们学习汉字。')" >"$work/simplified.txt"
expect traditional "$work/simplified.txt" "$(printf '第一章 龍飛鳳舞\r\n他們學習漢字。')"
# A UTF-8 file is read as Penvox reads it and printed in GBK; its LF breaks become CR LF.
printf '%s\n%s' '第一章 龍飛鳳舞' '他們學習漢字。' >"$work/traditional-utf8.txt"
expect simplified "$work/traditional-utf8.txt" "$(printf '第一章 龙飞凤舞\r\n他们学习汉字。')"
# The length in bytes is kept, ASCII untouched.
gbk 'ABC 123 头发' >"$work/mixed.txt"
"$cli" convert --to traditional "$work/mixed.txt" >"$work/out" 2>/dev/null
[ "$(wc -c <"$work/out")" -eq "$(wc -c <"$work/mixed.txt")" ] || fail "the converted text changed its length"
# An encrypted document, under its password.
"$cli" encrypt "$work/simplified.txt" --password 密 -o "$work/chapter.pxt" 2>/dev/null || fail "encrypt failed"
expect traditional "$work/chapter.pxt" "$(printf '第一章 龍飛鳳舞\r\n他們學習漢字。')" --password 密
# --encoding utf-8: the same text as UTF-8 with LF breaks, whatever case the name is in.
for name in utf-8 UTF-8 utf8; do
    "$cli" convert --to traditional "$work/simplified.txt" --encoding "$name" >"$work/out" 2>"$work/err" ||
        fail "convert --encoding $name ended with $?: $(cat "$work/err")"
    printf '第一章 龍飛鳳舞\n他們學習漢字。' >"$work/want"
    cmp -s "$work/out" "$work/want" || fail "convert --encoding $name printed $(hex "$work/out")"
done
"$cli" convert --to traditional "$work/simplified.txt" --encoding gbk >"$work/out" 2>/dev/null
gbk "$(printf '第一章 龍飛鳳舞\r\n他們學習漢字。')" >"$work/want"
cmp -s "$work/out" "$work/want" || fail "convert --encoding gbk did not print the GBK text"
"$cli" convert --to traditional "$work/simplified.txt" --encoding latin1 >"$work/out" 2>"$work/err"
[ $? -eq 2 ] || fail "an unknown encoding was accepted"
grep -q 'gbk or utf-8' "$work/err" || fail "an unknown encoding was not explained: $(cat "$work/err")"
[ -s "$work/out" ] && fail "an unknown encoding printed something"

"$cli" convert --to klingon "$work/simplified.txt" >/dev/null 2>"$work/err"
[ $? -eq 2 ] || fail "an unknown direction was accepted"
"$cli" convert "$work/simplified.txt" >/dev/null 2>"$work/err"
[ $? -eq 2 ] || fail "a missing direction was accepted"
"$cli" convert --to simplified "$work/absent.txt" >"$work/out" 2>"$work/err"
[ $? -eq 1 ] || fail "a missing file did not end with 1"
grep -q 'absent.txt' "$work/err" || fail "a missing file was not named: $(cat "$work/err")"
[ -s "$work/out" ] && fail "a missing file printed something"

finish "penvox-cli convert"
