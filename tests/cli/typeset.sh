#!/bin/sh
# Drives "penvox-cli typeset" as a web novelist readying a chapter would: a
# UTF-8 file with LF comes out UTF-8 with LF, a GBK file with CR LF as GBK
# with CR LF, --blank-lines 0 closes the paragraphs up, and the refusals.
#   typeset.sh PATH/TO/penvox-cli
set -u
cli=${1:?usage: typeset.sh PATH/TO/penvox-cli}
. "$(dirname "$0")/common.sh"

printf '  第一章\n\n\n他说"冷",然后走了...\n圆周率3.14' >"$work/chapter.md"
"$cli" typeset "$work/chapter.md" >"$work/out" 2>"$work/err" || fail "typeset ended with $?: $(cat "$work/err")"
printf '　　第一章\n\n　　他说“冷”，然后走了……\n\n　　圆周率3.14' >"$work/want"
cmp -s "$work/out" "$work/want" || fail "typeset of a UTF-8 file printed $(cat "$work/out")"

# GBK with CR LF stays GBK with CR LF.
printf '第一段,好\r\n第二段.\r\n' | iconv -f UTF-8 -t GBK >"$work/gbk.txt"
"$cli" typeset --blank-lines 0 "$work/gbk.txt" >"$work/out" 2>"$work/err" || fail "typeset of GBK ended with $?"
printf '　　第一段，好\r\n　　第二段。' | iconv -f UTF-8 -t GBK >"$work/want"
cmp -s "$work/out" "$work/want" || fail "typeset --blank-lines 0 of a GBK file printed $(hex "$work/out")"

# Typesetting the result again changes nothing.
"$cli" typeset "$work/chapter.md" >"$work/once.md" 2>/dev/null
"$cli" typeset "$work/once.md" >"$work/twice.md" 2>/dev/null
cmp -s "$work/once.md" "$work/twice.md" || fail "typesetting twice gave another text than once"

# An encrypted document, under its password, comes out as the program's text.
"$cli" encrypt "$work/gbk.txt" --password 密 -o "$work/gbk.pxt" 2>/dev/null || fail "encrypt failed"
"$cli" typeset "$work/gbk.pxt" --password 密 --blank-lines=0 >"$work/out" 2>/dev/null || fail "typeset of a .pxt failed"
cmp -s "$work/out" "$work/want" || fail "typeset of a .pxt printed $(hex "$work/out")"

"$cli" typeset --blank-lines 2 "$work/chapter.md" >"$work/out" 2>"$work/err"
[ $? -eq 2 ] || fail "--blank-lines 2 was accepted"
grep -q '0 or 1' "$work/err" || fail "--blank-lines 2 was not explained: $(cat "$work/err")"
printf '\000\001\002binary' >"$work/blob"
"$cli" typeset "$work/blob" >"$work/out" 2>"$work/err"
[ $? -eq 1 ] || fail "a binary file did not end with 1"
grep -q 'not a text file' "$work/err" || fail "a binary file was not refused: $(cat "$work/err")"
[ -s "$work/out" ] && fail "a binary file printed something"
"$cli" typeset "$work/absent.txt" >/dev/null 2>"$work/err"
[ $? -eq 1 ] || fail "a missing file did not end with 1"

finish "penvox-cli typeset"
