#!/usr/bin/env bash
# Usage: bench/ImagingCompare.sh [BUILD_DIR]
# Sets tintora-cli convert against the reference tools on the benchmark
# picture, whole processes timed by hyperfine in one run: djpeg / cjpeg
# -quality 90 for JPEG, single-threaded vips for PNG and TIFF, and for BMP
# and PCX twice an uncompressed TIFF write by vips. Prints each time and
# the ratio to its goal (at most 1.1 for JPEG, 1 for PNG and TIFF, 2 for
# BMP and PCX), medians of ten runs each. Needs hyperfine,
# libjpeg-turbo-progs, libvips-tools.
set -euo pipefail
TOP="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-$TOP/build}" && pwd)"
CLI="$BUILD/bin/tintora-cli"
PICTURE="$BUILD/bench/tintora_bench_picture"
for tool in hyperfine djpeg cjpeg vips "$CLI" "$PICTURE"; do
  command -v "$tool" >/dev/null 2>&1 || { echo "missing: $tool" >&2; exit 1; }
done
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
export VIPS_CONCURRENCY=1

"$PICTURE" src.bmp
"$CLI" convert src.bmp src.tif
vips copy src.tif src.ppm
vips copy src.ppm src.v
cjpeg -quality 90 -outfile src.jpg src.ppm
"$CLI" convert src.bmp src.png --noninterlaced
"$CLI" convert src.bmp src.pcx

# name|reference command|our command|goal ratio
cases=(
  "JPEG decode|djpeg -outfile ref.ppm src.jpg|$CLI convert src.jpg out.bmp|1.1"
  "JPEG encode 90 %|cjpeg -quality 90 -outfile ref.jpg src.ppm|$CLI convert src.bmp out.jpg --quality 9|1.1"
  "PNG decode|vips copy src.png ref.v|$CLI convert src.png out.bmp|1.0"
  "PNG encode|vips copy src.v ref.png|$CLI convert src.bmp out.png --noninterlaced|1.0"
  "PNG encode interlaced|vips copy src.v ref.png[interlace]|$CLI convert src.bmp out.png --interlaced|1.0"
  "TIFF write uncompressed|vips copy src.v ref.tif|$CLI convert src.bmp out.tif|1.0"
  "TIFF write PackBits|vips copy src.v ref.tif[compression=packbits]|$CLI convert src.bmp out.tif --packbits|1.0"
  "BMP read and write|vips copy src.v ref.tif|$CLI convert src.bmp out.bmp|2.0"
  "PCX read|vips copy src.v ref.tif|$CLI convert src.pcx out.bmp|2.0"
  "PCX write|vips copy src.v ref.tif|$CLI convert src.bmp out.pcx|2.0"
)
printf '%-26s %10s %10s %7s %6s\n' "work" "reference" "tintora" "ratio" "goal"
for c in "${cases[@]}"; do
  IFS='|' read -r name reference ours goal <<<"$c"
  hyperfine -N --warmup 1 --runs 10 --export-json times.json "$reference" "$ours" >/dev/null 2>&1
  python3 - "$name" "$goal" <<'PY'
import json, sys
name, goal = sys.argv[1], float(sys.argv[2])
reference, ours = (r["median"] for r in json.load(open("times.json"))["results"])
print(f"{name:26s} {reference:9.3f}s {ours:9.3f}s {ours / reference:7.2f} {goal:6.1f} {'ok' if ours / reference <= goal else 'SLOW'}")
PY
done
