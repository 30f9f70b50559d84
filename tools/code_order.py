#!/usr/bin/env python3
"""Writes the list of functions runs of the client execute, for the release link's code order.

The release build links each function in a section of its own and lays the listed ones out first,
in the list's order (cmake/code-order.txt, lld's --symbol-ordering-file): the pages of code a run
touches then hold little else, and the kernel, which maps a file's pages around each one touched,
maps less of the program. The runs are callgrind profiles of release programs, given in order:

    valgrind --tool=callgrind --dump-instr=no --compress-strings=no --demangle=no \\
        --callgrind-out-file=/tmp/poker.cg build/release/bench_Scenes --scene poker --memory
    (the same for dice, race and lobby, and for build/release/pc --demo into /tmp/demo.cg)
    tools/code_order.py /tmp/poker.cg /tmp/dice.cg /tmp/race.cg /tmp/lobby.cg /tmp/demo.cg \\
        > cmake/code-order.txt

The functions every run executed come first (start-up, the shell, the runtime), then those of
each run in turn that are not yet listed: a table's own code sits together, after the code all
share, and the rest of the demo's after the tables'. Within each group the names are sorted, so
that a class's functions sit together and the file changes little from one run to the next. Only
the profiled program's own functions are kept. A function the list names that no longer exists
is skipped by the linker; a new one is laid out after the listed ones until the list is made
again.
"""
import os
import sys


def same_program(path, program):
    """The profile names the program as it was started (often a relative path) and its objects by
    their full paths."""
    return os.path.basename(path) == os.path.basename(program)


def executed_functions(profile):
    """The functions of the profiled program (its command's first word) that ran."""
    names = set()
    objects = {}
    program = None
    current = None
    with open(profile, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("cmd:") and program is None:
                program = line[4:].split()[0]
            elif line.startswith("ob="):
                value = line[3:].strip()
                # ob=(id) path, or ob=(id) alone once the id has been named
                if ") " in value:
                    ident, path = value.split(") ", 1)
                    objects[ident + ")"] = path
                    current = path
                else:
                    current = objects.get(value, value)
            elif line.startswith("fn=") and current and program and same_program(current, program):
                value = line[3:].strip()
                name = value.split(") ", 1)[1] if value.startswith("(") and ") " in value else value
                if name.startswith("0x") or name.startswith("("):
                    continue  # no symbol for that code, or callgrind's own "(below main)"
                # callgrind names a function with several copies "name'2"; the symbol is the name
                names.add(name.split("'", 1)[0])
    if program is None:
        sys.exit(f"{profile}: no command line in the profile")
    if not names:
        sys.exit(f"{profile}: no function of {program} ran in the profile")
    return names


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: code_order.py CALLGRIND_OUT...")
    runs = [executed_functions(p) for p in sys.argv[1:]]
    listed = set.intersection(*runs)
    for name in sorted(listed):
        print(name)
    for run in runs:
        for name in sorted(run - listed):
            print(name)
        listed |= run


if __name__ == "__main__":
    main()
