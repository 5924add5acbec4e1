"""The Debian package: what it declares, the files it installs and where, and that they work.
lintian finds no error or warning in it, the desktop entry and the AppStream metadata pass their
validators, the manual pages render without warnings, the copyright file carries the licence of
LICENSE, zentu-cli answers through the installed engine, and the installed game opens its window
under Xvfb with the installed engine loaded and takes a move.

usage: package_test.py --build BUILD_DIR   make the package with cpack in a temporary folder
                                          and check it unpacked there (dpkg-deb -x)
       package_test.py --installed        check the package installed on this system (dpkg -i)"""

import configparser
import glob
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e-desktop"))

from desktop_session import GameSession, wait_until  # noqa: E402
from x_session import YELLOW  # noqa: E402

MODE = sys.argv.pop(1)
BUILD = sys.argv.pop(1) if MODE == "--build" else None
WORK = tempfile.mkdtemp(prefix="tavik-package-")
ROOT = "/" if MODE == "--installed" else os.path.join(WORK, "root")
PACKAGE = None  # the .deb file, in --build mode

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ICON_SIZES = (16, 32, 48, 64, 128, 256)
METAINFO = "io.github.tavik.tavik.metainfo.xml"


def setUpModule():
    global PACKAGE
    if MODE != "--build":
        return
    made = subprocess.run(["cpack", "-G", "DEB", "-B", WORK], cwd=BUILD, capture_output=True,
                          text=True, timeout=600)
    if made.returncode != 0:
        raise RuntimeError(made.stdout + made.stderr)
    packages = glob.glob(os.path.join(WORK, "*.deb"))
    if len(packages) != 1:
        raise RuntimeError(f"cpack made {packages}: {made.stdout}")
    PACKAGE = packages[0]
    subprocess.run(["dpkg-deb", "-x", PACKAGE, ROOT], check=True)


def tearDownModule():
    shutil.rmtree(WORK, ignore_errors=True)


def installed(*parts):
    return os.path.join(ROOT, "usr", *parts)


def png_size(path):
    with open(path, "rb") as image:
        header = image.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", header[16:24])


@unittest.skipUnless(MODE == "--build", "only the built package file has these")
class PackageFileTest(unittest.TestCase):
    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", PACKAGE, name], capture_output=True, text=True,
                              check=True).stdout.strip()

    def test_name_and_control_fields(self):
        arch = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True,
                              check=True).stdout.strip()
        version = self.field("Version")
        self.assertRegex(version, r"^\d+\.\d+")
        self.assertEqual(os.path.basename(PACKAGE), f"tavik_{version}_{arch}.deb")
        self.assertEqual(self.field("Package"), "tavik")
        depends = self.field("Depends")
        # From the libraries the programs link, found by dpkg-shlibdeps.
        for library in ("libc6", "libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libfontconfig1",
                        "libx11-6"):
            self.assertIn(library, depends)
        self.assertIn("sensible-utils", depends)
        recommends = [alternatives.strip() for alternatives in self.field("Recommends").split(",")]
        self.assertIn("zenity | kdialog", recommends)
        self.assertIn("xdg-utils", recommends)
        self.assertEqual(self.field("Section"), "games")

    def test_no_maintainer_scripts(self):
        # The engine is private to the programs beside it: nothing for ldconfig to do.
        control = subprocess.run(["dpkg-deb", "--ctrl-tarfile", PACKAGE], capture_output=True,
                                 check=True).stdout
        members = subprocess.run(["tar", "-t"], input=control, capture_output=True,
                                 check=True).stdout.decode().split()
        self.assertEqual(sorted(m.lstrip("./") for m in members if m.strip("./")),
                         ["control", "md5sums"])

    def test_lintian_is_clean(self):
        # Any error or warning fails. Overrides (share/lintian/overrides/tavik) are for
        # deliberate choices only, so one that silences nothing any more fails too.
        result = subprocess.run(["lintian", "--fail-on", "error,warning", "--display-info",
                                 PACKAGE],
                                capture_output=True, text=True, timeout=300)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        tags = [line for line in result.stdout.splitlines()
                if re.match(r"^([EW]: |I: \S+: (unused|mismatched)-override)", line)]
        self.assertEqual(tags, [], result.stdout)

    def test_metadata_names_the_package_version(self):
        version = self.field("Version")
        with open(installed("share", "metainfo", METAINFO)) as metainfo:
            self.assertIn(f'<release version="{version}"', metainfo.read())
        for page in (("man6", "tavik.6.gz"), ("man1", "zentu-cli.1.gz")):
            with gzip.open(installed("share", "man", *page), "rt") as source:
                self.assertIn(f'"Tavik {version}"', source.read(), page[1])
        with gzip.open(installed("share", "doc", "tavik", "changelog.gz"), "rt") as changelog:
            self.assertEqual(changelog.readline().split()[:2], ["tavik", f"({version})"])

    def test_everything_lies_under_usr(self):
        listing = subprocess.run(["dpkg-deb", "-c", PACKAGE], capture_output=True, text=True,
                                 check=True).stdout.splitlines()
        paths = [line.split()[5] for line in listing]
        self.assertTrue(paths)
        self.assertEqual([p for p in paths if not p.startswith("./usr/")], [])
        self.assertEqual([p for p in paths if p.startswith("./usr/local")], [])
        self.assertTrue(all(line.split()[1] == "root/root" for line in listing))


class InstalledFilesTest(unittest.TestCase):
    def test_programs_library_and_help_page_together(self):
        folder = installed("lib", "tavik")
        for program, commands in (("tavik", "games"), ("zentu-cli", "bin")):
            self.assertTrue(os.access(os.path.join(folder, program), os.X_OK), program)
            # The command is a relative link, so the program still finds its folder's files.
            command = installed(commands, program)
            self.assertTrue(os.path.islink(command), command)
            self.assertFalse(os.path.isabs(os.readlink(command)), command)
            other = "bin" if commands == "games" else "games"
            self.assertFalse(os.path.lexists(installed(other, program)), program)
            self.assertEqual(os.path.realpath(command),
                             os.path.realpath(os.path.join(folder, program)))
        for name in ("libzentu.so", "tavik-help.html"):
            self.assertTrue(os.path.isfile(os.path.join(folder, name)), name)
            self.assertFalse(os.access(os.path.join(folder, name), os.X_OK), name)

    def test_desktop_entry(self):
        path = installed("share", "applications", "tavik.desktop")
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(path)
        fields = entry["Desktop Entry"]
        # The entry names the command where the package puts it, not where it was staged.
        self.assertEqual(fields["Exec"], '"/usr/games/tavik"')
        self.assertEqual(fields["TryExec"], "/usr/games/tavik")
        self.assertEqual(fields["Icon"], "tavik")
        result = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout + result.stderr, "")

    def test_icons(self):
        icons = installed("share", "icons", "hicolor")
        with open(os.path.join(icons, "scalable", "apps", "tavik.svg")) as svg:
            self.assertIn("<svg", svg.read())
        for size in ICON_SIZES:
            path = os.path.join(icons, f"{size}x{size}", "apps", "tavik.png")
            self.assertEqual(png_size(path), (size, size), path)

    def test_appstream_metadata(self):
        path = installed("share", "metainfo", METAINFO)
        result = subprocess.run(["appstreamcli", "validate", "--no-net", "--pedantic", path],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotIn("pedantic:", result.stdout)  # no remark at any level
        if MODE == "--build":
            # The metadata together with the desktop entry it launches, as a software centre
            # reads them from the package.
            tree = subprocess.run(["appstreamcli", "validate-tree", "--no-net", "--pedantic", ROOT],
                                  capture_output=True, text=True)
            self.assertEqual(tree.returncode, 0, tree.stdout + tree.stderr)
        with open(path) as metainfo:
            text = metainfo.read()
        for element in ("<name>", "<summary>", "<description>", "<keywords>", "<categories>",
                        "<content_rating", '<launchable type="desktop-id">tavik.desktop<'):
            self.assertIn(element, text)

    def test_manual_pages(self):
        for page, section, words in (("tavik", 6, ("KEYS", "FILES", "EXIT STATUS")),
                                     ("zentu-cli", 1, ("OPTIONS", "FILES", "EXIT STATUS"))):
            path = installed("share", "man", f"man{section}", f"{page}.{section}.gz")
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
        with open(installed("share", "doc", "tavik", "copyright")) as source:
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
        answer = subprocess.run([installed("bin", "zentu-cli"), "choose", "4453"], cwd="/",
                                capture_output=True, text=True, timeout=120)
        self.assertEqual(answer.returncode, 0, answer.stderr)
        self.assertIn(answer.stdout.strip(), [str(column) for column in range(1, 8)])


class InstalledGameTest(GameSession):
    TAVIK = installed("games", "tavik")
    ARGUMENTS = ()

    def mapped_engine(self):
        with open(f"/proc/{self.game.pid}/maps") as maps:
            return {line.split()[-1] for line in maps if line.rstrip().endswith("libzentu.so")}

    def test_window_opens_with_the_installed_engine(self):
        engine = os.path.realpath(installed("lib", "tavik", "libzentu.so"))
        self.assertEqual(wait_until(self.mapped_engine), {engine})
        self.key("4")
        self.assertEqual(self.wait_for_board({(3, 0): YELLOW}), {(3, 0): YELLOW})


if __name__ == "__main__":
    unittest.main()
