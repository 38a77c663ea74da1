#!/usr/bin/env python3
"""desktop_exec.py ENTRY PROGRAM: the Exec line of the menu entry ENTRY, read
by the Desktop Entry standard's rules, is exactly PROGRAM with no
arguments. First the string value's escapes (\\s \\n \\t \\r \\\\), then the
command line: arguments split at spaces; a quoted one may hold anything, with
\\" \\` \\$ \\\\ escaped inside; an unquoted one no reserved character; %% is a
literal %."""
import sys

RESERVED = " \t\n\"'\\><~|&;$*?#()`"


def unescape_value(value):
    out, i = "", 0
    while i < len(value):
        if value[i] == "\\":
            out += {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}[value[i + 1]]
            i += 2
        else:
            out += value[i]
            i += 1
    return out


def split_arguments(line):
    args, i = [], 0
    while i < len(line):
        if line[i] == " ":
            i += 1
            continue
        arg = ""
        if line[i] == '"':
            i += 1
            while line[i] != '"':
                if line[i] == "\\":
                    if line[i + 1] not in '"`$\\':
                        raise ValueError(f"\\{line[i + 1]} inside quotes")
                    i += 1
                arg += line[i]
                i += 1
            i += 1
        else:
            while i < len(line) and line[i] != " ":
                if line[i] in RESERVED:
                    raise ValueError(f"unquoted {line[i]!r}")
                arg += line[i]
                i += 1
        args.append(arg.replace("%%", "%"))
    return args


def main():
    entry, program = sys.argv[1], sys.argv[2]
    with open(entry, encoding="utf-8") as f:
        lines = [l[len("Exec="):] for l in f.read().split("\n") if l.startswith("Exec=")]
    if len(lines) != 1:
        sys.exit(f"{entry}: {len(lines)} Exec lines")
    try:
        args = split_arguments(unescape_value(lines[0]))
    except (ValueError, IndexError, KeyError) as error:
        sys.exit(f"{entry}: Exec={lines[0]}: not by the rules: {error!r}")
    if args != [program]:
        sys.exit(f"{entry}: Exec={lines[0]} gives {args!r}, not {[program]!r}")


if __name__ == "__main__":
    main()
