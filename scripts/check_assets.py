#!/usr/bin/env python3
"""Checks a built asset folder against the manifests.

    python3 scripts/check_assets.py OUT_DIR [--manifest assets/images.tsv] [--sounds assets/make_sounds.sh]

Every picture of the manifest must exist as OUT_DIR/<path> at its width and
height and as OUT_DIR/<path with @2x before .png> at twice both; every sound
that make_sounds.sh lists must exist and be non-empty. Exits 1 on any failure."""

import argparse
import os
import struct
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PNG_SIGNATURE = b'\x89PNG\r\n\x1a\n'


def png_size(path):
    """(width, height) from the IHDR chunk, or None when the file is no PNG."""
    with open(path, 'rb') as fh:
        head = fh.read(24)
    if len(head) < 24 or head[:8] != PNG_SIGNATURE or head[12:16] != b'IHDR':
        return None
    return struct.unpack('>II', head[16:24])


def read_manifest(path):
    rows = []
    with open(path) as fh:
        for number, line in enumerate(fh, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#') or (number == 1 and line.startswith('path\t')):
                continue
            fields = line.split('\t')
            if len(fields) < 3:
                raise ValueError('%s:%d: expected path<TAB>width<TAB>height' % (path, number))
            rows.append((fields[0], int(fields[1]), int(fields[2])))
    return rows


def hidpi_name(path):
    stem, ext = os.path.splitext(path)
    return stem + '@2x' + ext


def check_images(out_dir, rows):
    problems = []
    for rel, w, h in rows:
        for name, want in ((rel, (w, h)), (hidpi_name(rel), (2 * w, 2 * h))):
            full = os.path.join(out_dir, name)
            if not os.path.isfile(full):
                problems.append('missing picture: %s' % name)
                continue
            got = png_size(full)
            if got is None:
                problems.append('not a PNG: %s' % name)
            elif got != want:
                problems.append('%s is %dx%d, expected %dx%d' % (name, got[0], got[1], want[0], want[1]))
    return problems


def sound_names(script):
    out = subprocess.run(['bash', script, '--list'], check=True, capture_output=True, text=True).stdout
    return [s for s in out.split('\n') if s]


def check_sounds(out_dir, names):
    problems = []
    for name in names:
        full = os.path.join(out_dir, name)
        if not os.path.isfile(full):
            problems.append('missing sound: %s' % name)
        elif os.path.getsize(full) == 0:
            problems.append('empty sound: %s' % name)
    return problems


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('out_dir')
    ap.add_argument('--manifest', default=os.path.join(ROOT, 'assets', 'images.tsv'))
    ap.add_argument('--sounds', default=os.path.join(ROOT, 'assets', 'make_sounds.sh'))
    args = ap.parse_args(argv)

    rows = read_manifest(args.manifest)
    sounds = sound_names(args.sounds)
    problems = check_images(args.out_dir, rows) + check_sounds(args.out_dir, sounds)
    for p in problems:
        print('check_assets: ' + p)
    checked = 2 * len(rows) + len(sounds)
    print('%d passed, %d failed' % (checked - len(problems), len(problems)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
