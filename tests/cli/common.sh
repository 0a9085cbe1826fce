# What every penvox-cli script test shares; sourced after `cli` is set.
#   work      a temporary folder, removed at the end
#   fail      records one failed check with its message
#   hex FILE  the bytes of FILE as space-separated lower-case hex
#   finish NAME  reports and sets the exit status
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT INT TERM
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

hex() {
    od -An -tx1 -v "$1" | tr -s ' \n' '  ' | sed 's/^ //; s/ $//'
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures $1 check(s) failed" >&2
        exit 1
    fi
    echo "$1: all checks passed"
}
