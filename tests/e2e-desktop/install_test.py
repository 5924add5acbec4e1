"""`cmake --install` into a fresh prefix puts the game and zentu-cli, the engine beside them,
the help page, the desktop entry, the icon, the copyright file and the changelog in place; the
installed game runs under Xvfb with the installed engine loaded, takes a move, and opens the
installed help page.

usage: install_test.py BUILD_DIR"""

import configparser
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from desktop_session import GameSession, wait_until
from x_session import YELLOW
import strict_unittest

BUILD = sys.argv.pop(1)
PREFIX = tempfile.mkdtemp(prefix="tavik-install-")


def setUpModule():
    result = subprocess.run(["cmake", "--install", BUILD, "--prefix", PREFIX],
                            capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise RuntimeError(result.stdout + result.stderr)


def tearDownModule():
    shutil.rmtree(PREFIX, ignore_errors=True)


def installed(*parts):
    return os.path.join(PREFIX, *parts)


class InstalledFilesTest(unittest.TestCase):
    def test_layout(self):
        for command, folder in (("tavik", "games"), ("zentu-cli", "bin")):
            program = installed("lib", "tavik", command)
            self.assertTrue(os.access(program, os.X_OK), command)
            self.assertEqual(os.path.realpath(installed(folder, command)),
                             os.path.realpath(program))
        for name in ("libzentu.so", "tavik-help.html"):
            self.assertTrue(os.path.isfile(installed("lib", "tavik", name)), name)
        for name in ("copyright", "changelog.gz"):
            self.assertTrue(os.path.isfile(installed("share", "doc", "tavik", name)), name)
        icon = installed("share", "icons", "hicolor", "scalable", "apps", "tavik.svg")
        self.assertTrue(ElementTree.parse(icon).getroot().tag.endswith("svg"))

    def test_desktop_entry(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(installed("share", "applications", "tavik.desktop"))
        fields = entry["Desktop Entry"]
        self.assertEqual(fields["Type"], "Application")
        self.assertEqual(fields["Name"], "Tavik")
        self.assertEqual(fields["Icon"], "tavik")
        command = installed("games", "tavik")
        self.assertEqual(fields["Exec"], f'"{command}"')
        self.assertEqual(fields["TryExec"], command)
        self.assertIn("Game;", fields["Categories"])
        result = subprocess.run(["desktop-file-validate",
                                 installed("share", "applications", "tavik.desktop")],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


class InstalledGameTest(GameSession):
    TAVIK = installed("games", "tavik")
    ARGUMENTS = ()

    def setUp(self):
        self.bin = tempfile.mkdtemp(prefix="tavik-bin-")
        self.addCleanup(shutil.rmtree, self.bin, True)
        self.record = os.path.join(self.bin, "opened")
        opener = os.path.join(self.bin, "xdg-open")
        with open(opener, "w") as script:
            script.write(f'#!/bin/sh\necho "$1" > {self.record}.part\n'
                         f"mv {self.record}.part {self.record}\n")
        os.chmod(opener, 0o755)
        self.PATH = self.bin + ":/usr/bin:/bin"
        super().setUp()

    def mapped_engine(self):
        with open(f"/proc/{self.game.pid}/maps") as maps:
            return {line.split()[-1] for line in maps if line.rstrip().endswith("libzentu.so")}

    def test_runs_with_the_installed_engine_and_help(self):
        engine = os.path.realpath(installed("lib", "tavik", "libzentu.so"))
        self.assertEqual(wait_until(self.mapped_engine), {engine})
        self.key("4")
        self.assertEqual(self.wait_for_board({(3, 0): YELLOW}), {(3, 0): YELLOW})

        self.key("F1")
        self.assertTrue(wait_until(lambda: os.path.exists(self.record)))
        with open(self.record) as source:
            url = source.read().strip()
        self.assertEqual(url, "file://" + os.path.realpath(installed("lib", "tavik",
                                                                      "tavik-help.html")))


if __name__ == "__main__":
    strict_unittest.main()
