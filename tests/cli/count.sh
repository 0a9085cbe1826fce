#!/bin/sh
# Drives "penvox-cli count" as a user would: counts text files in the encodings
# a document may come in and checks the printed figures and the exit codes.
#   count.sh PATH/TO/penvox-cli
set -u
cli=${1:?usage: count.sh PATH/TO/penvox-cli}
. "$(dirname "$0")/common.sh"

# expect_output DESCRIPTION EXPECTED_FILE -- COMMAND...: runs the command and
# checks that it exits with 0, prints exactly the expected text and nothing on
# standard error.
expect_output() {
    what=$1 expected=$2
    shift 3
    "$@" >"$work/out" 2>"$work/err"
    got=$?
    [ "$got" -eq 0 ] || fail "$what: exit code $got: $(cat "$work/err")"
    cmp -s "$work/out" "$expected" || fail "$what: printed
$(cat "$work/out")
expected
$(cat "$expected")"
    [ -s "$work/err" ] && fail "$what: standard error: $(cat "$work/err")"
}

# The example of the statistics window: 你好，world! and a CR LF break.
printf '你好，world!\r\n' >"$work/example.txt"
cat >"$work/example.expected" <<'END'
字数统计
汉字数量：3
英文数量：5
符号数量：2
数字数量：0
段落数：1
当前字数：  6
END
expect_output "the example (UTF-8)" "$work/example.expected" -- "$cli" count "$work/example.txt"

# The same text as GBK, as UTF-16 with its mark, and with a Unix line break
# (which the editor shows as a paragraph break like any other) counts alike.
iconv -f UTF-8 -t GB18030 "$work/example.txt" >"$work/example.gbk" || fail "iconv could not convert to GBK"
expect_output "the example (GBK)" "$work/example.expected" -- "$cli" count "$work/example.gbk"
iconv -f UTF-8 -t UTF-16 "$work/example.txt" >"$work/example16.txt" || fail "iconv could not convert to UTF-16"
expect_output "the example (UTF-16)" "$work/example.expected" -- "$cli" count "$work/example16.txt"
printf '你好，world!\n' >"$work/example-lf.txt"
expect_output "the example (LF break)" "$work/example.expected" -- "$cli" count "$work/example-lf.txt"
printf '你好，world!\r' >"$work/example-cr.txt"
expect_output "the example (lone CR break)" "$work/example.expected" -- "$cli" count "$work/example-cr.txt"

# Two files: each under its name, then the sum of both.
printf '春眠不觉晓，abc 12\r\n' >"$work/poem.txt"
cat >"$work/two.expected" <<END
$work/example.txt
字数统计
汉字数量：3
英文数量：5
符号数量：2
数字数量：0
段落数：1
当前字数：  6

$work/poem.txt
字数统计
汉字数量：6
英文数量：3
符号数量：2
数字数量：2
段落数：1
当前字数：  8

合计
字数统计
汉字数量：9
英文数量：8
符号数量：4
数字数量：2
段落数：2
当前字数：  14
END
expect_output "two files" "$work/two.expected" -- "$cli" count "$work/example.txt" "$work/poem.txt"

# An empty file has nothing, not even a paragraph.
: >"$work/empty.txt"
"$cli" count "$work/empty.txt" >"$work/out" 2>&1 || fail "an empty file: exit code $?"
grep -q "^段落数：0$" "$work/out" || fail "an empty file: $(cat "$work/out")"
grep -q "^当前字数：  0$" "$work/out" || fail "an empty file: $(cat "$work/out")"

# A file that cannot be read is reported, the others are still counted and
# summed, and the exit code tells of the failure.
"$cli" count "$work/example.txt" "$work/missing.txt" "$work/poem.txt" >"$work/out" 2>"$work/err"
got=$?
[ "$got" -eq 1 ] || fail "a missing file: exit code $got, expected 1"
grep -q "cannot read \"$work/missing.txt\": 文件或文件夹不存在" "$work/err" ||
    fail "a missing file: standard error: $(cat "$work/err")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "a missing file: expected one line on standard error: $(cat "$work/err")"
cmp -s "$work/out" "$work/two.expected" || fail "a missing file: the other files were not counted as before:
$(cat "$work/out")"

if [ -w /dev/full ]; then
    "$cli" count "$work/example.txt" >/dev/full 2>"$work/err"
    got=$?
    [ "$got" -eq 1 ] || fail "a full standard output: exit code $got, expected 1"
    grep -q "cannot write to standard output: 设备上没有空间" "$work/err" ||
        fail "a full standard output: standard error: $(cat "$work/err")"
fi

# Word documents and encrypted documents are counted as the program opens
# them, not as the bytes of their files.
fixtures=${2:?usage: count.sh PATH/TO/penvox-cli FIXTURES}
for kind in doc docx; do
    "$cli" count "$fixtures/word/chinese.$kind" >"$work/out" 2>"$work/err" || fail "chinese.$kind: exit code $?: $(cat "$work/err")"
    grep -q "汉字数量：[1-9]" "$work/out" || fail "chinese.$kind: no Chinese counted:
$(cat "$work/out")"
done
# A damaged one is refused with the reason the window gives, in Chinese.
"$cli" count "$fixtures/word/truncated.docx" >"$work/out" 2>"$work/err"
got=$?
[ "$got" -eq 1 ] || fail "truncated.docx: exit code $got, expected 1"
grep -q "cannot read \"$fixtures/word/truncated.docx\": 文档已损坏（压缩包不完整）" "$work/err" ||
    fail "truncated.docx: standard error: $(cat "$work/err")"
"$cli" encrypt "$work/example.txt" --password 秘密 -o "$work/secret.pxt" || fail "encrypt for count failed"
expect_output "an encrypted document" "$work/example.expected" -- "$cli" count "$work/secret.pxt" --password 秘密

# A file beyond the bound is refused with a clear message instead of
# exhausting memory (a sparse file: it takes no room on the disk).
truncate -s 513M "$work/huge.txt"
"$cli" count "$work/huge.txt" >"$work/out" 2>"$work/err"
got=$?
[ "$got" -eq 1 ] || fail "huge.txt: exit code $got, expected 1"
grep -q "cannot read \"$work/huge.txt\": 文件太大" "$work/err" || fail "huge.txt: standard error: $(cat "$work/err")"
rm -f "$work/huge.txt"

# Without a file the command line cannot be understood.
"$cli" count >"$work/out" 2>"$work/err"
got=$?
[ "$got" -eq 2 ] || fail "no file: exit code $got, expected 2"
grep -q "count: missing the input file" "$work/err" || fail "no file: standard error: $(cat "$work/err")"
"$cli" --help >"$work/out" 2>&1 || fail "--help exited with $?"
grep -q "penvox-cli count FILE" "$work/out" || fail "--help does not show the count command"

finish "penvox-cli count"
