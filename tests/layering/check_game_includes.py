#!/usr/bin/env python3
"""Checks the boundary between the game and the platform with the game's own flags.

Both checks rerun the compile commands that the build exports
(compile_commands.json) for the game's sources, so they see exactly the
include path and defines that the game is built with, under gcc or clang.

  sources  Each game source is preprocessed with -H, which lists every header
           it opens, and -dI, which keeps every #include it carries out. A
           game file (the source or a header under the game's folder) may
           include only game headers, the kit's public headers and the C++
           standard headers that the standard probe names, such as <cmath>:
           not the C and system headers behind them (<math.h>, <unistd.h>).
           A header reached through the kit's or the standard headers must lie
           among those the probe opens. A fault is named with its file.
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
# The lines of -E's output that -dI keeps: a line marker, naming the file the
# lines that follow come from, and an #include carried out, as a header name.
LINE_MARKER = re.compile(r'^# \d+ "(.*)"')
INCLUDE = re.compile(r'^#(?:include|include_next|import) ([<"].*?[>"])')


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


def search_path(entry):
    """The folders that the entry's compiler searches, in order, for a "quoted"
    header name (after the including file's own) and for a <bracketed> one."""
    run = subprocess.run([*flags(entry), "-x", "c++", "-E", "-v", os.devnull],
                         cwd=entry["directory"], capture_output=True, text=True)
    quoted, bracketed, folders = [], [], None
    for line in run.stderr.splitlines():
        if line.startswith('#include "..." search starts here:'):
            folders = quoted
        elif line.startswith("#include <...> search starts here:"):
            folders = bracketed
        elif line.startswith("End of search list."):
            break
        elif folders is not None:
            folders.append(os.path.join(entry["directory"], line.strip()))
    if run.returncode != 0 or not bracketed:
        fail(f"no include search path from {shlex.join(run.args)}:\n{run.stderr}")
    return quoted, bracketed


class Preprocessed:
    """What preprocessing `source` with the entry's flags shows.

    headers     the headers it opens, as (depth, real path), in opening order
    includes    each #include carried out, as (the file that holds it, the header
                name as written, the file that name stands for or None)
    errors      the compiler's errors, empty when it preprocesses
    """

    def __init__(self, entry, source, search):
        run = compile_with(entry, source, ["-E", "-H", "-dI"])
        self.headers = []
        messages = []
        for line in run.stderr.splitlines():
            match = OPENED_HEADER.match(line)
            if match:
                path = os.path.join(entry["directory"], match.group(2))
                self.headers.append((len(match.group(1)), os.path.realpath(path)))
            else:
                messages.append(line)
        self.errors = "\n".join(messages) if run.returncode != 0 else ""
        quoted, bracketed = search
        self.includes = []
        current = None
        for line in run.stdout.splitlines():
            if not line.startswith("#"):
                continue
            if match := LINE_MARKER.match(line):
                current = os.path.join(entry["directory"], match.group(1))
            elif match := INCLUDE.match(line):
                name = match.group(1)
                # The header a name stands for, found as the compiler finds it:
                # a quoted name first beside the including file.
                folders = bracketed if name[0] == "<" else [
                    os.path.dirname(current), *quoted, *bracketed]
                found = (os.path.join(folder, name[1:-1]) for folder in folders)
                path = next(filter(os.path.isfile, found), None)
                self.includes.append((os.path.realpath(current), name,
                                      path and os.path.realpath(path)))


def inside(path, folder):
    return path.startswith(os.path.realpath(folder) + os.sep)


def check_sources(arguments):
    commands = load_commands(arguments.compile_commands, arguments.sources)
    probe_path = os.path.realpath(arguments.standard_probe)

    def game(path):
        return inside(path, arguments.game_dir)

    def kit(path):
        return any(inside(path, folder) for folder in arguments.kit_include)

    # Per command line: its search path, the standard headers that the probe
    # names, and all the headers it opens.
    search, named, opened = {}, {}, {}
    faults = {}  # ordered, and each fault once however many sources reach it
    for source in arguments.sources:
        entry = commands[os.path.realpath(source)]
        if flags(entry) not in search:
            search[flags(entry)] = search_path(entry)
            probe = Preprocessed(entry, arguments.standard_probe, search[flags(entry)])
            if probe.errors:
                fail(f"{shown(arguments.standard_probe)} does not preprocess with the flags of "
                     f"{shown(source)}:\n{probe.errors}")
            named[flags(entry)] = {path for file, _, path in probe.includes if file == probe_path}
            opened[flags(entry)] = {path for _, path in probe.headers}

        run = Preprocessed(entry, source, search[flags(entry)])
        if run.errors:
            faults[f"{shown(source)}: does not preprocess with the game's flags:\n"
                   f"{run.errors}"] = None
        for file, name, path in run.includes:
            if not game(file) or (path and (game(path) or kit(path)
                                            or path in named[flags(entry)])):
                continue
            found = shown(path) if path else "not found on the game's include path"
            faults[f"{shown(file)}: includes {name} ({found})"] = None
        # Past the kit's and the standard headers, a header is reported where
        # the path leaves those the probe opens.
        openers = [os.path.realpath(source)]
        for depth, path in run.headers:
            del openers[depth:]
            opener = openers[-1]
            if (not (game(path) or kit(path) or path in opened[flags(entry)])
                    and (kit(opener) or opener in opened[flags(entry)])):
                faults[f"{shown(source)}: includes {shown(path)} (through {shown(opener)})"] = None
            openers.append(path)
    if faults:
        fail("\n".join(faults) + "\nA game file may include only headers under "
             f"{shown(arguments.game_dir)}/, the kit's public headers under "
             f"{', '.join(shown(folder) + '/' for folder in arguments.kit_include)} and the "
             "C++ standard headers by their own names (<cmath>, not <math.h>), which "
             "may include what they need.")
    print(f"{len(arguments.sources)} game sources include only the game's, the kit's public "
          "and the C++ standard headers")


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
