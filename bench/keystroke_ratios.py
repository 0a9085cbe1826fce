#!/usr/bin/env python3
"""The keystroke against its floor, measured in one run.

Runs penvox_typing_bench for BM_InsertOnly, BM_Keystroke and
BM_KeystrokeWithBackup at every text length, the repetitions interleaved
(each round runs every benchmark once, in a random order), and prints
Keystroke / InsertOnly three ways:

  least    the least time of each over all rounds (other work on a shared
           machine only ever adds time);
  median   the median time of each over all rounds;
  paired   the median over the rounds of each round's own ratio: the two
           ran within a second or two of each other, so a slow stretch of
           the machine weighs on both.

    bench/keystroke_ratios.py [PATH/TO/penvox_typing_bench] [ROUNDS]

Build the benchmarks optimised first (see the README's benchmark section).
"""
import json
import os
import statistics
import subprocess
import sys
from collections import defaultdict

bench = sys.argv[1] if len(sys.argv) > 1 else "build-bench/bench/penvox_typing_bench"
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
floor = "BM_InsertOnly"
measured = ("BM_Keystroke", "BM_KeystrokeWithBackup")

env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
output = subprocess.run(
    [bench, "--benchmark_filter=BM_(InsertOnly|Keystroke|KeystrokeWithBackup)/",
     f"--benchmark_repetitions={rounds}", "--benchmark_enable_random_interleaving=true",
     "--benchmark_format=json"],
    env=env, check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout

# times[name][length][round] in milliseconds
times = defaultdict(lambda: defaultdict(dict))
for run in json.loads(output)["benchmarks"]:
    if run.get("run_type") != "iteration":
        continue
    name, length = run["run_name"].split("/")[:2]
    times[name][int(length)][run["repetition_index"]] = run["real_time"]

lengths = sorted(times[floor])
print(f"{rounds} rounds; Keystroke / InsertOnly at " + ", ".join(f"{n:,}" for n in lengths))
for name in measured:
    least = [min(times[name][n].values()) / min(times[floor][n].values()) for n in lengths]
    median = [statistics.median(times[name][n].values()) / statistics.median(times[floor][n].values())
              for n in lengths]
    paired = [statistics.median(times[name][n][r] / times[floor][n][r] for r in times[floor][n]) for n in lengths]
    for label, ratios in (("least", least), ("median", median), ("paired", paired)):
        print(f"{name:<24} {label:<7} " + "  ".join(f"{r:.2f}" for r in ratios))
print("least times (ms): " + "; ".join(
    f"{name} " + " / ".join(f"{min(times[name][n].values()):.3f}" for n in lengths) for name in (floor,) + measured))
