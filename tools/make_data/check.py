"""Checks the generated tree against the catalogue: every file present, every
picture of its stated size, every sound of a sensible length, nothing extra,
and the whole small enough to ship."""

import os

from PIL import Image

from catalogue import MAX_TOTAL_BYTES, PICTURES, SOUNDS
from sox_util import seconds

DATA_DIRS = ("Resources", "sound")


def problems(root):
    found = []
    for pic in PICTURES:
        full = os.path.join(root, pic.path)
        if not os.path.isfile(full):
            found.append(f"missing {pic.path}")
            continue
        with Image.open(full) as image:
            if image.format != "PNG":
                found.append(f"{pic.path}: not a PNG")
            if image.size != pic.size:
                found.append(f"{pic.path}: {image.size[0]}x{image.size[1]}, "
                             f"expected {pic.size[0]}x{pic.size[1]}")
    for sound in SOUNDS:
        full = os.path.join(root, sound.path)
        if not os.path.isfile(full):
            found.append(f"missing {sound.path}")
            continue
        length = seconds(full)
        if not sound.min_seconds <= length <= sound.max_seconds:
            found.append(f"{sound.path}: {length:.2f} s, expected "
                         f"{sound.min_seconds}..{sound.max_seconds} s")
    expected = {p.path for p in PICTURES} | {s.path for s in SOUNDS}
    total = 0
    for top in DATA_DIRS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                full = os.path.join(folder, name)
                total += os.path.getsize(full)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                if rel not in expected:
                    found.append(f"unexpected file {rel}")
    if total > MAX_TOTAL_BYTES:
        found.append(f"data take {total} bytes, more than {MAX_TOTAL_BYTES}")
    return found, total


def report(root):
    """Prints what is wrong and returns True when nothing is."""
    found, total = problems(root)
    for line in found:
        print("FAIL", line)
    count = len(PICTURES) + len(SOUNDS)
    print(f"{count} files expected, {len(found)} problems, {total} bytes in {', '.join(DATA_DIRS)}")
    return not found
