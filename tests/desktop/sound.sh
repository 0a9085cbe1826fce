#!/usr/bin/env bash
# With a sound output (a PulseAudio sink that plays into nothing and is
# listened to): a recording with a Chinese name, opened as `penvox 录音.wav`,
# is heard; with the key sound 经典键盘音 chosen, typing is heard, and a
# stopped player is silent.
#   sound.sh PATH/TO/penvox
source "$(dirname "$0")/lib.sh"
journey_begin sound "$1"
sound_begin
settings_started "键盘音=1"
# Two seconds of a 440 Hz tone, 8000 Hz mono 16-bit: the recorder's own format.
python3 - "$RUN/录音.wav" <<'EOF'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(8000)
    w.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(i * 2 * math.pi * 440 / 8000))) for i in range(16000)))
EOF

listen
penvox_start "$RUN/录音.wav"
main=$(main_window) || fail "no main window"
player=$(wait_window "录音播放器 v2.0" 20) || fail "the player window did not open for 录音.wav"
heard_something() { [ "$(loudest)" -gt 300 ]; }  # the null output is exactly silent
wait_until 10 heard_something || fail "录音.wav was not heard (loudest sample $(loudest))"
click "$player" 238 61  # 停止播放
sleep 0.5
listen
sleep 1.5
[ "$(loudest)" -lt 200 ] || fail "the player still plays after 停止播放 (loudest sample $(loudest))"

click "$main" 300 48  # the title box
type_text "声音"
press Return  # 开始书写
sleep 1
# Into the editor (on a busy machine the writing may take a moment to give
# it the keyboard); a few keys at a time until they are heard.
click "$main" 400 300
listen
heard=""
for _ in 1 2 3; do
    type_text "abcdefgh"
    if wait_until 4 heard_something; then heard=yes; break; fi
done
[ -n "$heard" ] || fail "typing with 经典键盘音 chosen was not heard (loudest sample $(loudest))"
text=$(editor_text)
case "$text" in
*abcdefgh*) ;;
*) fail "the keys typed did not reach the editor: '$text'" ;;
esac
journey_pass "a recording with a Chinese name and the key sounds are heard"
