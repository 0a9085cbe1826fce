#!/usr/bin/env bash
# A recording opened on a machine without any audio output (the X server
# here has none): `penvox recording.wav` opens the player window, nothing plays,
# and the program goes on; its buttons do nothing harmful either.
#   wav_without_audio.sh PATH/TO/penvox
source "$(dirname "$0")/lib.sh"
journey_begin wav_without_audio "$1"
settings_started
# Five seconds of a 440 Hz tone, 8000 Hz mono 16-bit: the recorder's own format.
python3 - "$RUN/recording.wav" <<'EOF'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(8000)
    w.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(i * 2 * math.pi * 440 / 8000))) for i in range(40000)))
EOF
penvox_start "$RUN/recording.wav"
main_window >/dev/null || fail "no main window"
player=$(wait_window "录音播放器 v2.0" 20) || fail "the player window did not open for the recording"
sleep 2
alive || fail "the program ended while opening a recording without an audio device"
click "$player" 141 61  # 播放/暂停
click "$player" 141 61
click "$player" 238 61  # 停止播放
sleep 1
alive || fail "the program ended on the player's buttons without an audio device"
find_window "录音播放器 v2.0" >/dev/null || fail "the player window went away"
journey_pass "the player opened the recording without an audio device and the program goes on"
