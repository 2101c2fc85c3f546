#!/usr/bin/env bash
# Usage: bench/ImagingCompare.sh [BUILD_DIR] [PAIRS]
# Whole processes of tintora-cli against the field's tools on the benchmark
# picture (6000 x 4000): `correct` of an uncompressed TIFF against
# `vips maplut` with the same curves, reading and writing PNG against
# one-thread libvips, TIFF writing (uncompressed and PackBits) against
# libvips, JPEG against djpeg (on a file written by tintora-cli, and on one
# of cjpeg's, which has no restart intervals and is decoded in one piece)
# and cjpeg -quality 90, BMP and PCX against an
# uncompressed TIFF write of libvips, and `apply` over 20 copies of the
# picture against the sum of the single runs over the cores.
#
# Each case runs in PAIRS (default 15) pairs, the reference and ours one
# after the other, after one warm-up of each; it prints the medians, the
# ratio of the medians, our maximum over the reference's median and over
# our median, the file sizes where they are part of the goal, and the
# goals. The machine's load average is printed first: on a shared machine
# the maxima mean little unless it is low. Needs python3,
# libjpeg-turbo-progs and libvips-tools.
set -euo pipefail
TOP="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-$TOP/build}" && pwd)"
PAIRS="${2:-15}"
CLI="$BUILD/bin/tintora-cli"
PICTURE="$BUILD/bench/tintora_bench_picture"
LUT="$BUILD/bench/tintora_bench_lut"
for tool in python3 djpeg cjpeg vips "$CLI" "$PICTURE" "$LUT"; do
  command -v "$tool" >/dev/null 2>&1 || { echo "missing: $tool" >&2; exit 1; }
done
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

"$PICTURE" src.bmp
"$CLI" convert src.bmp src.tif
vips copy src.tif src.ppm
vips copy src.ppm src.v
cjpeg -quality 90 -outfile src.jpg src.ppm
# Our own JPEG file: its restart intervals let it be decoded in bands.
"$CLI" convert src.bmp ours.jpg --quality 9
"$CLI" convert src.bmp src.png --noninterlaced
"$CLI" convert src.bmp src.pcx
# A correction by a white and a black mark, its curves as maplut's table.
MARKS="--white 5000,40,5800,360 --black 40,3840,240,3960 --warnings yes --background usual"
"$CLI" correct src.tif corrected.tif $MARKS --save-params run.tnp 2>/dev/null
"$LUT" run.tnp lut.ppm
vips copy lut.ppm lut.v
vips maplut src.tif maplut.tif lut.v
vips copy corrected.tif ours.ppm && vips copy maplut.tif theirs.ppm
# The pixels only: vips puts the time into a comment of the header.
PIXELS=$((6000 * 4000 * 3))
cmp -s <(tail -c "$PIXELS" ours.ppm) <(tail -c "$PIXELS" theirs.ppm) ||
  echo "warning: maplut's result differs from tintora-cli correct's" >&2
mkdir -p batch out
for i in $(seq -w 1 20); do cp src.tif "batch/p$i.tif"; done

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
# name|reference command|our command|goal for the ratio of medians|goal for our maximum over the reference's median|size goal (our file / theirs)
cases=(
  "correct TIFF|vips maplut src.tif ref.tif lut.v|$CLI correct src.tif out.tif $MARKS|0.6|0.8|"
  "PNG read|env VIPS_CONCURRENCY=1 vips copy src.png ref.v|$CLI convert src.png out.bmp|0.9||"
  "PNG write|env VIPS_CONCURRENCY=1 vips copy src.v ref.png|$CLI convert src.bmp out.png --noninterlaced|0.5||ref.png out.png 0.8"
  "PNG write interlaced|env VIPS_CONCURRENCY=1 vips copy src.v ref.png[interlace]|$CLI convert src.bmp out.png --interlaced|||"
  "TIFF write|env VIPS_CONCURRENCY=1 vips copy src.v ref.tif|$CLI convert src.bmp out.tif|0.7||"
  "TIFF write PackBits|env VIPS_CONCURRENCY=1 vips copy src.v ref.tif[compression=packbits]|$CLI convert src.bmp out.tif --packbits|0.8||"
  "JPEG read|djpeg -outfile ref.ppm ours.jpg|$CLI convert ours.jpg out.bmp|0.7||"
  "JPEG read, cjpeg's file|djpeg -outfile ref.ppm src.jpg|$CLI convert src.jpg out.bmp|||"
  "JPEG write 90 %|cjpeg -quality 90 -outfile ref.jpg src.ppm|$CLI convert src.bmp out.jpg --quality 9|0.35||"
  "BMP read and write|env VIPS_CONCURRENCY=1 vips copy src.v ref.tif|$CLI convert src.bmp out.bmp|2.0||"
  "PCX read|env VIPS_CONCURRENCY=1 vips copy src.v ref.tif|$CLI convert src.pcx out.bmp|2.0||"
  "PCX write|env VIPS_CONCURRENCY=1 vips copy src.v ref.tif|$CLI convert src.bmp out.pcx|2.0||"
)
printf '%-22s %9s %9s %6s %6s %8s %8s  %s\n' "work" "reference" "tintora" "ratio" "goal" "max/ref" "max/med" "verdict"
for c in "${cases[@]}"; do
  IFS='|' read -r name reference ours goal maxGoal size <<<"$c"
  python3 - "$name" "$reference" "$ours" "$goal" "$maxGoal" "$size" "$PAIRS" <<'PY'
import os, shlex, statistics, subprocess, sys, time
name, reference, ours, goal, max_goal, size, pairs = sys.argv[1:8]
pairs = int(pairs)
def run(command):
    start = time.perf_counter()
    subprocess.run(shlex.split(command), check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start
run(reference), run(ours)
times = ([], [])
for _ in range(pairs):
    times[0].append(run(reference))
    times[1].append(run(ours))
ref, our = statistics.median(times[0]), statistics.median(times[1])
worst = max(times[1])
verdict = []
if goal:
    verdict.append("ratio " + ("ok" if our / ref <= float(goal) else "MISSED"))
verdict.append("max " + ("ok" if worst <= 1.3 * our else "MISSED") + " (1.3 x median)")
if max_goal:
    verdict.append("max/ref " + ("ok" if worst <= float(max_goal) * ref else "MISSED") + f" ({max_goal})")
if size:
    theirs, mine, size_goal = size.split()
    share = os.path.getsize(mine) / os.path.getsize(theirs)
    verdict.append(f"size {share:.2f} " + ("ok" if share <= float(size_goal) else "MISSED") + f" ({size_goal})")
print(f"{name:22s} {ref:8.3f}s {our:8.3f}s {our / ref:6.2f} {goal or '-':>6s} {worst / ref:8.2f} {worst / our:8.2f}  {', '.join(verdict)}")
PY
done

# Batch: 20 pictures in one apply against the single runs' sum over the cores.
python3 - "$CLI" "$(nproc)" "$PAIRS" <<'PY'
import glob, shlex, statistics, subprocess, sys, time
cli, cores, pairs = sys.argv[1], int(sys.argv[2]), max(3, int(sys.argv[3]) // 3)
files = sorted(glob.glob("batch/*.tif"))
def run(args):
    start = time.perf_counter()
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start
run([cli, "apply", "run.tnp", files[0], "--out-dir", "out"])
singles = statistics.median(run([cli, "apply", "run.tnp", files[0], "--out-dir", "out"]) for _ in range(pairs))
batch = [run([cli, "apply", "run.tnp", *files, "--out-dir", "out"]) for _ in range(pairs)]
bound = 1.2 * singles * len(files) / cores
print(f"{'apply 20 pictures':22s} single {singles:.3f}s, batch median {statistics.median(batch):.3f}s max {max(batch):.3f}s,"
      f" goal {bound:.3f}s (1.2 x {len(files)} x single / {cores} cores): "
      + ("ok" if statistics.median(batch) <= bound else "MISSED"))
PY
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
