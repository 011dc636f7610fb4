#!/usr/bin/env python3
"""Checks the boundary between the game and the platform with the game's own flags.

Both checks rerun the compile commands that the build exports
(compile_commands.json) for the game's sources, so they see exactly the
include path and defines that the game is built with, under gcc or clang.

  sources  Each game source is preprocessed with -H, which lists every header
           it opens, system headers too. A header outside the game's folder,
           the kit's public include folder and the C++ standard library fails
           the check, named with the source that reaches it.
  missing  A probe that includes a given header is compiled with the game's
           flags, once per header. Each compile must fail, and say that this
           header is not found: any other outcome fails the check. With the
           program's flags the same probe must compile, so the header exists.
"""

import argparse
import json
import os
import re
import shlex
import subprocess
import sys

# Flags of the recorded command that write the object or its depfile; the
# checks give their own output instead. The value is the number of arguments
# each takes.
OUTPUT_FLAGS = {"-c": 0, "-o": 1, "-MD": 0, "-MMD": 0, "-MF": 1, "-MT": 1, "-MQ": 1}

# One line of -H's listing: a dot per level of nesting, then the header.
OPENED_HEADER = re.compile(r"^(\.+) (.+)$")


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def shown(path):
    """The path as the report shows it: relative when under the working folder."""
    relative = os.path.relpath(path)
    return path if relative.startswith("..") else relative


def load_commands(compile_commands, sources):
    """The recorded command of each source, keyed by its real path."""
    with open(compile_commands, encoding="utf-8") as file:
        entries = json.load(file)
    wanted = {os.path.realpath(source) for source in sources}
    commands = {}
    for entry in entries:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if path in wanted:
            commands[path] = entry
    missing = sorted(wanted - commands.keys())
    if missing:
        fail(f"{compile_commands} has no command for {', '.join(map(shown, missing))}")
    return commands


def flags(entry):
    """The entry's compiler and flags, without its own file, object or depfile."""
    arguments = entry.get("arguments") or shlex.split(entry["command"])
    own_file = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    kept = []
    skip = 0
    for argument in arguments:
        if skip:
            skip -= 1
        elif argument in OUTPUT_FLAGS:
            skip = OUTPUT_FLAGS[argument]
        elif os.path.realpath(os.path.join(entry["directory"], argument)) != own_file:
            kept.append(argument)
    return tuple(kept)


def compile_with(entry, source, extra):
    """Runs the entry's compiler and flags, then `extra`, on `source`."""
    return subprocess.run([*flags(entry), *extra, os.path.abspath(source)],
                          cwd=entry["directory"], capture_output=True, text=True)


def opened_headers(entry, source):
    """The headers that `source` opens, as (depth, real path), in opening order,
    and the compiler's errors (empty when it preprocesses)."""
    run = compile_with(entry, source, ["-E", "-H", "-o", os.devnull])
    headers = []
    messages = []
    for line in run.stderr.splitlines():
        match = OPENED_HEADER.match(line)
        if match:
            path = os.path.join(entry["directory"], match.group(2))
            headers.append((len(match.group(1)), os.path.realpath(path)))
        else:
            messages.append(line)
    return headers, "\n".join(messages) if run.returncode != 0 else ""


def inside(path, folder):
    return path.startswith(os.path.realpath(folder) + os.sep)


def check_sources(arguments):
    commands = load_commands(arguments.compile_commands, arguments.sources)
    standard = {}  # the standard library's headers, per command line
    faults = []
    for source in arguments.sources:
        entry = commands[os.path.realpath(source)]
        if flags(entry) not in standard:
            probe, errors = opened_headers(entry, arguments.standard_probe)
            if errors:
                fail(f"{shown(arguments.standard_probe)} does not preprocess with the flags of "
                     f"{shown(source)}:\n{errors}")
            standard[flags(entry)] = {path for _, path in probe}

        def allowed(path):
            return (inside(path, arguments.game_dir)
                    or any(inside(path, folder) for folder in arguments.kit_include)
                    or path in standard[flags(entry)])

        # A header is reported where the path crosses the boundary: when the
        # file that opens it is the source itself or a header that is allowed.
        headers, errors = opened_headers(entry, source)
        if errors:
            faults.append(f"{shown(source)}: does not preprocess with the game's flags:\n{errors}")
        openers = [os.path.realpath(source)]
        for depth, path in headers:
            del openers[depth:]
            opener = openers[-1]
            if not allowed(path) and allowed(opener):
                through = "" if depth == 1 else f" (through {shown(opener)})"
                faults.append(f"{shown(source)}: includes {shown(path)}{through}")
            openers.append(path)
    if faults:
        fail("\n".join(faults) + "\nA game file may include only headers under "
             f"{shown(arguments.game_dir)}/, the kit's public headers under "
             f"{', '.join(shown(folder) + '/' for folder in arguments.kit_include)} and the "
             "C++ standard library.")
    print(f"{len(arguments.sources)} game sources include only the game's, the kit's public "
          "and the standard library's headers")


def check_missing(arguments):
    commands = load_commands(arguments.compile_commands, [arguments.game, arguments.program])
    game = commands[os.path.realpath(arguments.game)]
    program = commands[os.path.realpath(arguments.program)]
    faults = []
    for header in arguments.headers:
        probe = [f'-DPLATFORM_HEADER="{header}"', "-fsyntax-only"]
        found = compile_with(program, arguments.probe, probe)
        if found.returncode != 0:
            faults.append(f"{header}: the probe does not compile with the program's flags "
                          f"either:\n{found.stderr}")
            continue
        run = compile_with(game, arguments.probe, probe)
        # gcc says "a/b.h: No such file or directory", clang "'a/b.h' file not found".
        not_found = re.compile(re.escape(header)
                               + r"(: No such file or directory|' file not found)")
        if run.returncode == 0:
            faults.append(f"{header}: the probe compiles with the game's flags")
        elif not not_found.search(run.stderr):
            faults.append(f"{header}: the probe fails with the game's flags, but not for want "
                          f"of the header:\n{run.stderr}")
    if faults:
        fail("\n".join(faults))
    print(f"not on the game's path: {', '.join(arguments.headers)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--compile-commands", required=True)
    checks = parser.add_subparsers(dest="check", required=True)
    sources = checks.add_parser("sources")
    sources.add_argument("--game-dir", required=True)
    sources.add_argument("--kit-include", required=True, nargs="+",
                         help="the kit's public include folders")
    sources.add_argument("--standard-probe", required=True)
    sources.add_argument("--sources", required=True, nargs="+")
    sources.set_defaults(run=check_sources)
    missing = checks.add_parser("missing")
    missing.add_argument("--game", required=True, help="a game source, whose flags to use")
    missing.add_argument("--program", required=True, help="the program's entry, which reaches "
                         "the whole platform")
    missing.add_argument("--probe", required=True)
    missing.add_argument("headers", nargs="+")
    missing.set_defaults(run=check_missing)
    arguments = parser.parse_args()
    arguments.run(arguments)


if __name__ == "__main__":
    main()
