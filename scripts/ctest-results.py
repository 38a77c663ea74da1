#!/usr/bin/env python3
"""Reads the JUnit file of one ctest run (ctest --output-junit) and prints one
line per test case, tab-separated, for scripts/test.sh:

    passed   NAME
    failed   NAME
    silent   NAME            a failure with no output at all (the program never ran)
    failed   NAME            also a test that did not run for another reason
    skipped  NAME  REASON    REASON: the text GoogleTest printed after "Skipped"

Usage: ctest-results.py [--cases DIR] JUNIT_FILE [AGAIN_FILE]
AGAIN_FILE, the results of a second run of some of the cases, gives those
cases' results; a case it lacks keeps its first. With --cases, a ctest case
that left DIR/<its name>.xml (a JUnit file of its own cases: a Qt Test program,
the Linux end-to-end run) counts as those cases, each named <its name>.<case>;
a ctest case that failed while none of its own cases did counts as failed too.
Exits 2 when JUNIT_FILE is missing or not a ctest JUnit file.
"""
import os
import sys
import xml.etree.ElementTree as ET


def skip_reason(output):
    """The message of a GTEST_SKIP: the lines between "<file>:<line>: Skipped"
    and GoogleTest's "[  SKIPPED ]" line, joined by blanks."""
    lines = output.splitlines()
    for i, line in enumerate(lines):
        if line.endswith(": Skipped"):
            reason = []
            for following in lines[i + 1:]:
                if following.startswith("[  SKIPPED ]"):
                    break
                if following.strip():
                    reason.append(following.strip())
            return " ".join(reason)
    return ""


def read_cases(path):
    """The cases of one JUnit file in order, as (status, name, reason); None
    when the file is missing or no ctest JUnit file."""
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as error:
        print(f"ctest-results: {error}", file=sys.stderr)
        return None
    if root.tag != "testsuite":
        print(f"ctest-results: {path} is no ctest JUnit file", file=sys.stderr)
        return None
    cases = []
    for case in root.iter("testcase"):
        name = case.get("name", "")
        output = case.findtext("system-out") or ""
        status = case.get("status", "")
        skipped = case.find("skipped")
        if status == "run" and case.find("failure") is None:
            cases.append(("passed", name, ""))
        elif skipped is not None and skipped.get("message") == "SKIP_REGULAR_EXPRESSION_MATCHED":
            cases.append(("skipped", name, skip_reason(output)))
        elif status == "fail" and not output.strip():
            cases.append(("silent", name, ""))
        else:  # failed, or not run for another reason (a missing program, say)
            cases.append(("failed", name, ""))
    return cases


# Qt Test reports its set-up and tear-down functions as cases of their own:
# counted only when they fail.
FIXTURE_FUNCTIONS = {"initTestCase", "cleanupTestCase", "init", "cleanup"}


def own_cases(path, parent):
    """The cases of a JUnit file that one ctest case wrote itself, as (status,
    name, reason); None when there is none or it cannot be read."""
    if not os.path.exists(path):
        return None
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as error:
        print(f"ctest-results: {error}", file=sys.stderr)
        return None
    cases = []
    for case in root.iter("testcase"):
        name = case.get("name", "")
        if case.find("failure") is not None or case.find("error") is not None:
            cases.append(("failed", f"{parent}.{name}", ""))
        elif name in FIXTURE_FUNCTIONS:
            continue
        elif case.find("skipped") is not None:
            reason = case.find("skipped").get("message", "") or (case.findtext("skipped") or "").strip()
            cases.append(("skipped", f"{parent}.{name}", " ".join(reason.split())))
        else:
            cases.append(("passed", f"{parent}.{name}", ""))
    return cases


def expand(cases, folder):
    """Each ctest case that left a JUnit file of its own in folder, as its cases."""
    result = []
    for status, name, reason in cases:
        own = own_cases(os.path.join(folder, name + ".xml"), name) if folder else None
        if not own:
            result.append((status, name, reason))
            continue
        result.extend(own)
        # The program failed (a crash after its last case, a leak report, a
        # cleanup that failed) while every case it reported passed.
        if status not in ("passed", "skipped") and all(s != "failed" for s, _, _ in own):
            result.append(("failed", name, ""))
    return result


def main():
    arguments = sys.argv[1:]
    folder = None
    if arguments[:1] == ["--cases"] and len(arguments) >= 2:
        folder = arguments[1]
        arguments = arguments[2:]
    if len(arguments) not in (1, 2):
        print(__doc__, file=sys.stderr)
        return 2
    cases = read_cases(arguments[0])
    if cases is None:
        return 2
    again = {}
    if len(arguments) == 2:
        again = {name: (status, name, reason) for status, name, reason in read_cases(arguments[1]) or []}
    cases = [again.get(name, (status, name, reason)) for status, name, reason in cases]
    for status, name, reason in expand(cases, folder):
        print(f"{status}\t{name}\t{reason}" if reason else f"{status}\t{name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
