#!/usr/bin/env python3
"""Checks a correction report of tintora-cli without the program's own code:
the "after" colours against the means of the marked regions in the saved
result, read with Pillow, and the CIEDE2000 values against scikit-image.

Usage: report_check.py REPORT.csv PICTURE=RESULT...
Exit status 0 when every row agrees within 0.01, 1 when one does not, 77 when
Pillow or scikit-image is missing."""
import csv
import sys

try:
    import numpy as np
    from PIL import Image
    from skimage.color import deltaE_ciede2000, rgb2lab
except ImportError as missing:
    print(f"skipped: {missing}")
    sys.exit(77)


def lab(rgb):
    return rgb2lab(np.array(rgb, dtype=float).reshape(1, 1, 3) / 255.0)[0, 0]


def main(report, pairs):
    results = dict(pair.split("=", 1) for pair in pairs)
    pictures = {}
    faults = 0
    rows = 0
    with open(report, newline="") as f:
        for row in csv.DictReader(f):
            rows += 1
            name = row["picture"]
            if name not in pictures:
                pictures[name] = np.asarray(Image.open(results[name]).convert("RGB"), dtype=float)
            left, top, right, bottom = (int(row[k]) for k in ("left", "top", "right", "bottom"))
            mean = pictures[name][top:bottom, left:right].reshape(-1, 3).mean(axis=0)
            after = np.array([float(row[k]) for k in ("after_r", "after_g", "after_b")])
            target = [int(row[k]) for k in ("target_r", "target_g", "target_b")]
            delta = float(deltaE_ciede2000(lab(mean), lab(target)))
            where = f"{name} {row['kind']} {row['number']}"
            if np.abs(mean - after).max() > 0.01:
                print(f"{where}: after {after} but the result's mean is {mean}")
                faults += 1
            if abs(delta - float(row["delta_e2000"])) > 0.01:
                print(f"{where}: delta E {row['delta_e2000']} but scikit-image says {delta:.4f}")
                faults += 1
    if rows == 0:
        print("the report has no rows")
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
