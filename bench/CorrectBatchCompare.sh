#!/usr/bin/env bash
# Usage: bench/CorrectBatchCompare.sh [BUILD_DIR] [PICTURES] [ROUNDS]
# The speed-up of a batch correction that measures every picture anew:
# `tintora-cli correct IN... --out-dir DIR` over PICTURES (default: twice
# the cores) copies of the benchmark picture (6000 x 4000) under different
# lights, as JPEG files, against the same corrections run one after another
# on one core (one process per picture under taskset, so that the rows of a
# picture do not spread over the cores either). The single runs on all
# cores are shown beside them. Each takes the median of ROUNDS (default 3)
# rounds after a warm-up, each batch paired with the serial run before it.
# The goal is a speed-up of at least 0.8 x cores.
# Needs python3, taskset and the benchmark picture tool of the build.
set -euo pipefail
TOP="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-$TOP/build}" && pwd)"
CORES="$(nproc)"
COUNT="${2:-$((2 * CORES))}"
ROUNDS="${3:-3}"
CLI="$BUILD/bin/tintora-cli"
PICTURE="$BUILD/bench/tintora_bench_picture"
for tool in python3 taskset "$CLI" "$PICTURE"; do
  command -v "$tool" >/dev/null 2>&1 || { echo "missing: $tool" >&2; exit 1; }
done
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
mkdir in out
"$PICTURE" scene.bmp
# The same scene under COUNT lights: the curves of each differ.
for i in $(seq 1 "$COUNT"); do
  "$CLI" correct scene.bmp "in/shot$i.jpg" --white-level 0 --black-level 0 --gamma "$(python3 -c "print(0.8 + 0.4 * $i / $COUNT)")" 2>/dev/null
done
MARKS="--white 5000,40,5800,360 --black 40,3840,240,3960 --warnings yes --background usual"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $CORES cores, $COUNT pictures"
python3 - "$CLI" "$CORES" "$ROUNDS" "$MARKS" in/*.jpg <<'PY'
import statistics, subprocess, sys, time
cli, cores, rounds, marks, pictures = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4].split(), sys.argv[5:]

def seconds(commands):
    start = time.perf_counter()
    for command in commands:
        subprocess.run(command, check=True, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start

one_by_one = [[cli, "correct", p, "out/" + p.split("/")[-1], *marks] for p in pictures]
one_core = [["taskset", "-c", "0", *command] for command in one_by_one]
batch = [[cli, "correct", *pictures, "--out-dir", "out", *marks]]
seconds(batch)
seconds(one_by_one[:1])
# Paired rounds: the machine's speed drifts over tens of seconds (a shared
# host), so each batch is set against the serial run just before it. The
# batch right after the serial run finds its memory cold (a virtual machine's
# host takes back memory the guest has left free for a few seconds, and
# gives it again only page by page); the batch run again at once finds it
# warm, as on a machine of its own.
rows = []
for _ in range(rounds):
    serial = seconds(one_core)
    rows.append((serial, seconds(batch), seconds(batch)))
singles = statistics.median(seconds(one_by_one) for _ in range(rounds))
serial = statistics.median(r[0] for r in rows)
goal = 0.8 * cores
print(f"one after another on one core {serial:.2f}s, on all cores {singles:.2f}s (medians)")
for label, column in (("cold", 1), ("warm", 2)):
    batches = statistics.median(r[column] for r in rows)
    speedup = statistics.median(r[0] / r[column] for r in rows)
    print(f"batch, memory {label}: {batches:.2f}s; speed-ups "
          + ", ".join(f"{r[0] / r[column]:.2f}" for r in rows)
          + f"; median {speedup:.2f} ({speedup / cores:.2f} x cores), goal {goal:.1f} "
          f"({'ok' if speedup >= goal else 'MISSED'}); over the single runs on all cores {singles / batches:.2f}")
PY
