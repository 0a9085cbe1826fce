#!/usr/bin/env bash
# Runs the fuzz targets of tests/fuzz with libFuzzer, one after the other, for
# SECONDS each (default 600), and keeps what they learn in the corpus the
# ordinary test suite replays:
#   - inputs that reach code the corpus did not reach are merged into
#     tests/fuzz/corpus/<target>/;
#   - every crash, timeout, memory blow-up, leak or broken invariant is
#     copied there as finding-<kind>-<hash>, so it is replayed from then on.
# After a finding the fuzzer starts again until the time is up; a failure
# with the signature of one already kept is counted, not kept again. Findings
# already in the corpus that still fail are reported too.
# Prints, per target, the inputs executed, the corpus size and the findings;
# exits non-zero when there was any finding.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# Installs clang and libFuzzer when they are missing (Debian 12). The fuzzers
# are built in build-fuzz/ from tests/fuzz alone (the core and the targets,
# no Qt); JOBS=n limits the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

duration="${1:-600}"
[ $# -gt 0 ] && shift
if ! [[ "$duration" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [SECONDS] [TARGET...]" >&2
  exit 2
fi
all_targets=(docx_reader_fuzz doc_reader_fuzz settings_file_fuzz gbk_codec_fuzz arithmetic_fuzz text_search_fuzz relay_file_fuzz)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
for target in "${targets[@]}"; do
  if [ ! -f "tests/fuzz/$target.cpp" ]; then
    echo "unknown target: $target (one of: ${all_targets[*]})" >&2
    exit 2
  fi
done

# --- the tools ----------------------------------------------------------------
scripts/install-deps.sh  # compiler, CMake, Ninja and the core's libraries

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
apt_updated=0
apt_install() {
  export DEBIAN_FRONTEND=noninteractive
  if [ $apt_updated -eq 0 ]; then
    $sudo apt-get update -qq
    apt_updated=1
  fi
  $sudo apt-get install -y -qq --no-install-recommends "$@"
}

# Whether clang can build a libFuzzer target with the sanitizers.
fuzzer_links() {
  command -v clang++ > /dev/null || return 1
  local probe
  probe="$(mktemp -d)"
  printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
    'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }' > "$probe/probe.cpp"
  local ok=0
  clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" > /dev/null 2>&1 || ok=1
  rm -rf "$probe"
  return $ok
}

if ! fuzzer_links; then
  command -v clang++ > /dev/null || apt_install clang
  # libFuzzer and the sanitizers' run-time libraries come with compiler-rt,
  # in the package of clang's own version.
  clang_major="$(clang++ -dumpversion | cut -d. -f1)"
  apt_install "libclang-rt-${clang_major}-dev"
  if ! fuzzer_links; then
    echo "clang++ still cannot link -fsanitize=fuzzer; giving up" >&2
    exit 1
  fi
fi

# --- the fuzzers ---------------------------------------------------------------
build=build-fuzz
# A build folder configured with another compiler cannot be switched over.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++' "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
CC=clang CXX=clang++ cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENVOX_FUZZ=ON > /dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target "${targets[@]}"

# --- the runs ---------------------------------------------------------------------
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

count_files() { find "$1" -type f | wc -l; }

# What a failure is, from the fuzzer's log: the broken invariant, else the
# sanitizer's summary, else libFuzzer's own verdict (timeout, out of memory).
# Two findings with one signature are one fault.
signature_of() {
  grep -m1 -o 'invariant broken: .*' "$1" ||
    grep -m1 -E '^SUMMARY: [A-Za-z]+Sanitizer' "$1" ||
    grep -m1 -oE 'ERROR: libFuzzer: [a-z-]+' "$1" ||
    echo "unknown failure"
}

summary=()
found_any=0
for target in "${targets[@]}"; do
  corpus="tests/fuzz/corpus/$target"
  mkdir -p "$corpus"
  run="$work/$target"
  mkdir -p "$run/new" "$run/seeds" "$run/artifacts"
  before=$(count_files "$corpus")
  echo "=== $target: ${duration}s from $before corpus inputs"

  # Findings already kept are checked one by one: one not yet mended would
  # stop the fuzzer as it loads its corpus. Everything else seeds the run.
  findings=()
  signatures=()
  for input in "$corpus"/*; do
    [ -f "$input" ] || continue
    case "$(basename "$input")" in
      finding-*)
        if ! "$build/$target" "$input" > "$run/known.log" 2>&1; then
          findings+=("$(basename "$input") (known, still reproduces)")
          signatures+=("$(signature_of "$run/known.log")")
          echo "--- $(basename "$input") still reproduces: ${signatures[-1]}"
        fi
        ;;
      *) cp "$input" "$run/seeds/" ;;
    esac
  done

  # The compound files of the fixtures are mostly empty sectors; the fuzzer
  # works on inputs of up to 4 KiB, where the compact seeds hold whole documents.
  options=()
  case "$target" in
    doc_reader_fuzz) options+=(-max_len=4096) ;;
  esac

  # The fuzzer stops at a failure; it is started again until the time is up,
  # with what it learnt so far, so one fault does not end the campaign. A
  # failure with the signature of one already seen is not kept again.
  executions=0
  runs=0
  repeats=0
  deadline=$(($(date +%s) + duration))
  while :; do
    left=$((deadline - $(date +%s)))
    [ $left -ge 1 ] || break
    runs=$((runs + 1))
    status=0
    # New inputs go to a fresh folder; the committed corpus only seeds the run.
    "$build/$target" "$run/new" "$run/seeds" "${options[@]}" \
      -max_total_time="$left" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$run/artifacts/" > "$run/log" 2>&1 || status=$?
    count=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$run/log" | grep -o '[0-9]*$' | tail -1 || true)
    # Without the final statistics, the last status line.
    [ -n "$count" ] || count=$(grep -o '^#[0-9]*' "$run/log" | tr -d '#' | tail -1 || true)
    executions=$((executions + ${count:-0}))
    [ $status -ne 0 ] || break

    signature="$(signature_of "$run/log")"
    artifact="$(find "$run/artifacts" -maxdepth 1 -type f | head -1)"
    seen=0
    for known in "${signatures[@]}"; do
      [ "$known" != "$signature" ] || seen=1
    done
    if [ $seen -eq 1 ]; then
      repeats=$((repeats + 1))
    elif [ -z "$artifact" ]; then
      findings+=("the fuzzer stopped with status $status and no reproducer: $signature")
      signatures+=("$signature")
      echo "--- $target: the end of the fuzzer's log"
      tail -n 40 "$run/log"
    else
      kind="$(basename "$artifact")"
      kind="${kind%%-*}"
      name="finding-$kind-$(sha1sum "$artifact" | cut -c1-12)"
      cp "$artifact" "$corpus/$name"
      findings+=("$name (new: $signature)")
      signatures+=("$signature")
      echo "--- $target: new finding $name; the end of the fuzzer's log"
      tail -n 40 "$run/log"
    fi
    rm -f "$run/artifacts"/*
    # A fault hit at once on every start leaves nothing to learn.
    if [ $runs -ge 100 ]; then
      echo "--- $target: stopped after $runs starts" >&2
      break
    fi
  done
  [ ${#findings[@]} -eq 0 ] || found_any=1

  # Only inputs that add coverage join the committed corpus. (The merge steps
  # over a finding that still fails; what it writes of it stays in the
  # temporary folder.)
  if ! "$build/$target" -merge=1 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$run/merge-" \
    "$corpus" "$run/new" > "$run/merge.log" 2>&1; then
    echo "warning: merging the new inputs of $target failed; see the log below" >&2
    tail -n 20 "$run/merge.log" >&2
  fi
  after=$(count_files "$corpus")
  line="$target: $executions executions"
  [ $runs -le 1 ] || line="$line in $runs starts"
  line="$line, corpus $before -> $after files ($(du -sk --apparent-size "$corpus" | cut -f1) KiB)"
  if [ ${#findings[@]} -eq 0 ]; then
    line="$line, findings: none"
  else
    joined="$(printf '%s; ' "${findings[@]}")"
    line="$line, findings: ${joined%; }"
    [ $repeats -eq 0 ] || line="$line (known faults hit again $repeats times)"
  fi
  echo "$line"
  summary+=("$line")
done

echo
echo "=== fuzzing, ${duration}s per target"
printf '%s\n' "${summary[@]}"
exit $found_any
