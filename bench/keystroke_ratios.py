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
           the machine weighs on both;
  beside   the median over the rounds of BM_KeystrokeBesideItsFloor (and
           ...WithBackup...): the keystroke and the floor in one process, a
           key into each in turn, so both meet the same state of the machine
           to within a millisecond. The steadiest of the four; its times are
           longer than the separate benchmarks' (each key finds the caches
           full of the other window's work), its ratio is what the keystroke
           adds to the floor.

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
beside = {"BM_Keystroke": "BM_KeystrokeBesideItsFloor",
          "BM_KeystrokeWithBackup": "BM_KeystrokeWithBackupBesideItsFloor"}

env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
output = subprocess.run(
    [bench, "--benchmark_filter=BM_(InsertOnly|Keystroke|KeystrokeWithBackup|KeystrokeBesideItsFloor"
     "|KeystrokeWithBackupBesideItsFloor)/",
     f"--benchmark_repetitions={rounds}", "--benchmark_enable_random_interleaving=true",
     "--benchmark_format=json"],
    env=env, check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout

# times[name][length][round] in milliseconds; ratios[name][length][round]
# the ratio a benchmark beside its floor measured itself
times = defaultdict(lambda: defaultdict(dict))
ratios = defaultdict(lambda: defaultdict(dict))
for run in json.loads(output)["benchmarks"]:
    if run.get("run_type") != "iteration":
        continue
    name, length = run["run_name"].split("/")[:2]
    times[name][int(length)][run["repetition_index"]] = run["real_time"]
    if "ratio" in run:
        ratios[name][int(length)][run["repetition_index"]] = run["ratio"]

lengths = sorted(times[floor])
print(f"{rounds} rounds; Keystroke / InsertOnly at " + ", ".join(f"{n:,}" for n in lengths))
for name in measured:
    least = [min(times[name][n].values()) / min(times[floor][n].values()) for n in lengths]
    median = [statistics.median(times[name][n].values()) / statistics.median(times[floor][n].values())
              for n in lengths]
    paired = [statistics.median(times[name][n][r] / times[floor][n][r] for r in times[floor][n]) for n in lengths]
    besides = [statistics.median(ratios[beside[name]][n].values()) for n in lengths]
    for label, figures in (("least", least), ("median", median), ("paired", paired), ("beside", besides)):
        print(f"{name:<24} {label:<7} " + "  ".join(f"{r:.2f}" for r in figures))
print("least times (ms): " + "; ".join(
    f"{name} " + " / ".join(f"{min(times[name][n].values()):.3f}" for n in lengths) for name in (floor,) + measured))
