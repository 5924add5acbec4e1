"""`cmake --install` into a fresh prefix puts the game and zentu-cli, the engine beside them,
the help page, the desktop entry, the icons, the metadata, the manual pages, the copyright file
and the changelog in place, checked as the Debian package's files are (installed_files.py); the
installed game runs under Xvfb with the installed engine loaded, takes a move, and opens the
installed help page.

usage: install_test.py BUILD_DIR"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "package"))

import installed_files  # noqa: E402
import strict_unittest  # noqa: E402

BUILD = sys.argv.pop(1)
PREFIX = tempfile.mkdtemp(prefix="tavik-install-")


def setUpModule():
    result = subprocess.run(["cmake", "--install", BUILD, "--prefix", PREFIX],
                            capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise RuntimeError(result.stdout + result.stderr)


def tearDownModule():
    shutil.rmtree(PREFIX, ignore_errors=True)


class InstalledFilesTest(installed_files.InstalledFilesChecks, unittest.TestCase):
    PREFIX = PREFIX
    GAME_COMMAND = os.path.join(PREFIX, "games", "tavik")


class InstalledGameTest(installed_files.InstalledGameChecks):
    PREFIX = PREFIX
    TAVIK = os.path.join(PREFIX, "games", "tavik")


if __name__ == "__main__":
    strict_unittest.main()
