#!/bin/sh
# Every source file is as clang-format (.clang-format) writes it.
set -u
cd "$1" || exit 1
files=$(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 2>/dev/null)
[ -n "$files" ] || files=$(find src tests bench -name '*.cpp' -o -name '*.h' | grep -v /corpus/)
# shellcheck disable=SC2086
clang-format --dry-run --Werror $files
