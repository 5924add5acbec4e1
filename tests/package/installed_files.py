"""Checks of an installed Tavik, shared by the Debian package's test (the package unpacked, or
installed on this system) and the `cmake --install` test: the programs, the engine and the help
page together, the commands' links, the documents, the desktop entry, the icons, the AppStream
metadata, the manual pages, the copyright file against LICENSE, zentu-cli through the installed
engine, and the installed game under Xvfb with that engine, opening the installed help page.

A test class mixes one of these in and names the installed tree."""

import configparser
import gzip
import os
import re
import shutil
import struct
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree

from desktop_session import GameSession, wait_until
from x_session import YELLOW

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ICON_SIZES = (16, 32, 48, 64, 128, 256)
METAINFO = "io.github.tavik.tavik.metainfo.xml"


def png_size(path):
    with open(path, "rb") as image:
        header = image.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", header[16:24])


class InstalledFilesChecks:
    """PREFIX: the installed tree (the `usr` folder of a package); GAME_COMMAND: the game's
    command as the desktop entry must name it (where it ends up, not where it was staged);
    TREE: a root folder whose metadata AppStream checks as a whole, or None."""

    PREFIX = None
    GAME_COMMAND = None
    TREE = None

    def installed(self, *parts):
        return os.path.join(self.PREFIX, *parts)

    def test_programs_library_and_help_page_together(self):
        folder = self.installed("lib", "tavik")
        for program, commands in (("tavik", "games"), ("zentu-cli", "bin")):
            self.assertTrue(os.access(os.path.join(folder, program), os.X_OK), program)
            # The command is a relative link, so the program still finds its folder's files.
            command = self.installed(commands, program)
            self.assertTrue(os.path.islink(command), command)
            self.assertFalse(os.path.isabs(os.readlink(command)), command)
            other = "bin" if commands == "games" else "games"
            self.assertFalse(os.path.lexists(self.installed(other, program)), program)
            self.assertEqual(os.path.realpath(command),
                             os.path.realpath(os.path.join(folder, program)))
        for name in ("libzentu.so", "tavik-help.html"):
            self.assertTrue(os.path.isfile(os.path.join(folder, name)), name)
            self.assertFalse(os.access(os.path.join(folder, name), os.X_OK), name)
        for name in ("copyright", "changelog.gz"):
            self.assertTrue(os.path.isfile(self.installed("share", "doc", "tavik", name)), name)

    def test_desktop_entry(self):
        path = self.installed("share", "applications", "tavik.desktop")
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(path)
        fields = entry["Desktop Entry"]
        self.assertEqual(fields["Type"], "Application")
        self.assertEqual(fields["Name"], "Tavik")
        self.assertEqual(fields["Exec"], f'"{self.GAME_COMMAND}"')
        self.assertEqual(fields["TryExec"], self.GAME_COMMAND)
        self.assertEqual(fields["Icon"], "tavik")
        self.assertIn("Game;", fields["Categories"])
        result = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout + result.stderr, "")

    def test_icons(self):
        icons = self.installed("share", "icons", "hicolor")
        svg = os.path.join(icons, "scalable", "apps", "tavik.svg")
        self.assertTrue(ElementTree.parse(svg).getroot().tag.endswith("svg"))
        for size in ICON_SIZES:
            path = os.path.join(icons, f"{size}x{size}", "apps", "tavik.png")
            self.assertEqual(png_size(path), (size, size), path)

    def test_appstream_metadata(self):
        path = self.installed("share", "metainfo", METAINFO)
        result = subprocess.run(["appstreamcli", "validate", "--no-net", "--pedantic", path],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotIn("pedantic:", result.stdout)  # no remark at any level
        if self.TREE:
            # The metadata together with the desktop entry it launches, as a software centre
            # reads them from the package.
            tree = subprocess.run(["appstreamcli", "validate-tree", "--no-net", "--pedantic",
                                   self.TREE], capture_output=True, text=True)
            self.assertEqual(tree.returncode, 0, tree.stdout + tree.stderr)
        with open(path) as metainfo:
            text = metainfo.read()
        for element in ("<name>", "<summary>", "<description>", "<keywords>", "<categories>",
                        "<content_rating", '<launchable type="desktop-id">tavik.desktop<'):
            self.assertIn(element, text)

    def test_manual_pages(self):
        for page, section, words in (("tavik", 6, ("KEYS", "FILES", "EXIT STATUS")),
                                     ("zentu-cli", 1, ("OPTIONS", "FILES", "EXIT STATUS"))):
            path = self.installed("share", "man", f"man{section}", f"{page}.{section}.gz")
            with gzip.open(path, "rt") as source:
                self.assertIn(f".TH {page.upper()} {section} ", source.read())
            # The check lintian makes: groff warnings (-ww) go to standard error.
            shown = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", path],
                                   capture_output=True, text=True,
                                   env={**os.environ, "MANWIDTH": "80", "LC_ALL": "C.UTF-8"})
            self.assertEqual(shown.returncode, 0, shown.stderr)
            self.assertEqual(shown.stderr, "", page)
            text = re.sub(".\b", "", shown.stdout)  # no overstriking for bold and underline
            for word in words:
                self.assertIn(word, text, page)

    def test_copyright_carries_the_licence(self):
        with open(os.path.join(SOURCE, "LICENSE")) as source:
            licence = source.read()
        holders = re.search(r"^Copyright \(c\) (.+)$", licence, re.M).group(1)
        terms = licence[licence.index("Permission is hereby granted"):].strip()
        with open(self.installed("share", "doc", "tavik", "copyright")) as source:
            paragraphs = source.read().rstrip("\n").split("\n\n")
        format_url = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
        self.assertEqual(paragraphs[0].splitlines()[0], f"Format: {format_url}")
        files = paragraphs[1].splitlines()
        self.assertEqual(files[:3], ["Files: *", f"Copyright: {holders}", "License: Expat"])
        # Every line of the text indented by a space, empty lines as " .".
        self.assertTrue(all(line.startswith(" ") for line in files[3:]), files)
        self.assertEqual("\n".join("" if line == " ." else line[1:] for line in files[3:]), terms)

    def test_zentu_cli_finds_the_installed_engine(self):
        # Through the command's link, from a folder far from the library.
        answer = subprocess.run([self.installed("bin", "zentu-cli"), "choose", "4453"], cwd="/",
                                capture_output=True, text=True, timeout=120)
        self.assertEqual(answer.returncode, 0, answer.stderr)
        self.assertIn(answer.stdout.strip(), [str(column) for column in range(1, 8)])


class InstalledGameChecks(GameSession):
    """The installed game under Xvfb (a subclass sets PREFIX and TAVIK, its installed command),
    with a stand-in opener on the PATH that records the page it is asked to open."""

    PREFIX = None
    ARGUMENTS = ()

    def installed(self, *parts):
        return os.path.join(self.PREFIX, *parts)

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
        engine = os.path.realpath(self.installed("lib", "tavik", "libzentu.so"))
        self.assertEqual(wait_until(self.mapped_engine), {engine})
        self.key("4")
        self.assertEqual(self.wait_for_board({(3, 0): YELLOW}), {(3, 0): YELLOW})

        self.key("F1")
        self.assertTrue(wait_until(lambda: os.path.exists(self.record)))
        with open(self.record) as source:
            url = source.read().strip()
        page = os.path.realpath(self.installed("lib", "tavik", "tavik-help.html"))
        self.assertEqual(url, "file://" + page)
