#!/usr/bin/python3
"""Writes every picture, sound, voice clip and music piece the game loads,
then checks them against the catalogue.

Usage: tools/make_data/make_data.py [--root DIR] [--check-only]
The root defaults to the repository (two levels above this script)."""

import argparse
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source folder free of caches

import check  # noqa: E402
import effects  # noqa: E402
import music  # noqa: E402
import pictures_bodies  # noqa: E402
import pictures_explain  # noqa: E402
import pictures_field  # noqa: E402
import pictures_hud  # noqa: E402
import pictures_title  # noqa: E402
import voices  # noqa: E402
from check import DATA_DIRS  # noqa: E402


def generate(root):
    for top in DATA_DIRS:
        shutil.rmtree(os.path.join(root, top), ignore_errors=True)
    for maker in (pictures_bodies, pictures_hud, pictures_field, pictures_title, pictures_explain):
        maker.make(root)
    with tempfile.TemporaryDirectory() as tmp:
        for maker in (effects, voices, music):
            maker.make(root, tmp)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")),
                        help="where Resources/ and sound/ are written")
    parser.add_argument("--check-only", action="store_true", help="only check the existing files")
    args = parser.parse_args()
    if not args.check_only:
        generate(args.root)
    return 0 if check.report(args.root) else 1


if __name__ == "__main__":
    sys.exit(main())
