#!/usr/bin/env python3
"""Decides whether a GoogleTest program under Wine passed, from its XML report and exit code.

    check-test-report.py REPORT EXIT_CODE [SKIP_LOG]

Passes (exit 0) only if the report exists, at least one test ran and none failed, and the
program exited with 0. Names each skipped test on stderr, and in SKIP_LOG when given. Every
failure says which it is: no report (killed, crashed, or stopped before its end), nothing
run (a filter that selects no test), failed tests, or an exit code of its own.
"""
import os
import sys
import xml.etree.ElementTree as ElementTree


def main():
    report, status = sys.argv[1], int(sys.argv[2])
    skip_log = sys.argv[3] if len(sys.argv) > 3 else ""
    say = lambda text: print(f"wine-run: {text}", file=sys.stderr)
    if not os.path.exists(report) or os.path.getsize(report) == 0:
        say(f"the program never finished (no test report; exit code {status}): it was killed, "
            "crashed, or ended before its tests did")
        return 1
    try:
        root = ElementTree.parse(report).getroot()
    except ElementTree.ParseError as error:
        say(f"the test report is not whole ({error}; exit code {status})")
        return 1
    ran, failed, skipped = [], [], []
    for case in root.iter("testcase"):
        name = f"{case.get('classname')}.{case.get('name')}"
        if case.get("status") == "notrun":
            continue  # disabled
        if case.get("result") == "skipped" or case.find("skipped") is not None:
            element = case.find("skipped")
            reason = (element.get("message") or element.text or "").strip() if element is not None else ""
            skipped.append(f"{name}: {reason.splitlines()[-1] if reason else 'no reason given'}")
            continue
        ran.append(name)
        if case.find("failure") is not None or case.find("error") is not None:
            failed.append(name)
    program = os.environ.get("TESSELLARIUM_TEST_NAME") or root.get("name", "the program")
    for line in skipped:
        say(f"skipped: {line}")
    if skipped and skip_log:
        with open(skip_log, "a", encoding="utf-8") as log:
            log.writelines(f"{program}: {line}\n" for line in skipped)
    if failed:
        say(f"{len(failed)} of {len(ran)} tests failed: {', '.join(failed)}")
        return 1
    if not ran:
        say("no test ran: the filter selects none" + (f" ({len(skipped)} skipped)" if skipped else ""))
        return 1
    if status != 0:
        say(f"all {len(ran)} tests passed, yet the program exited with code {status}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
