"""unittest's command line for the end-to-end tests, except that a skipped test fails the run:
a skip would otherwise count as passed, and none of these tests has a reason to skip."""

import sys
import unittest


def main():
    result = unittest.main(exit=False).result
    for test, reason in result.skipped:
        print(f"skipped, which fails the run: {test.id()}: {reason}", file=sys.stderr)
    sys.exit(0 if result.wasSuccessful() and not result.skipped else 1)
