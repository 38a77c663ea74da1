#!/usr/bin/env python3
"""Reads the JUnit file of one ctest run (ctest --output-junit) and prints one
line per test case, tab-separated, for scripts/test.sh:

    passed   NAME
    failed   NAME
    silent   NAME            a failure with no output at all (the program never ran)
    failed   NAME            also a test that did not run for another reason
    skipped  NAME  REASON    REASON: the text GoogleTest printed after "Skipped"

Usage: ctest-results.py JUNIT_FILE [AGAIN_FILE]
AGAIN_FILE, the results of a second run of some of the cases, gives those
cases' results; a case it lacks keeps its first. Exits 2 when JUNIT_FILE is
missing or not a ctest JUnit file.
"""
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


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    cases = read_cases(sys.argv[1])
    if cases is None:
        return 2
    again = {}
    if len(sys.argv) == 3:
        again = {name: (status, name, reason) for status, name, reason in read_cases(sys.argv[2]) or []}
    for status, name, reason in cases:
        status, name, reason = again.get(name, (status, name, reason))
        print(f"{status}\t{name}\t{reason}" if reason else f"{status}\t{name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
