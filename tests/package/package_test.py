"""The Debian package: what it declares, the files it installs and where, and that they work.
lintian finds no error or warning in it, the desktop entry and the AppStream metadata pass their
validators, the manual pages render without warnings, the copyright file carries the licence of
LICENSE, zentu-cli answers through the installed engine, and the installed game opens its window
under Xvfb with the installed engine loaded, takes a move and opens the installed help page (the
checks of the installed files are shared with the `cmake --install` test: installed_files.py).

usage: package_test.py --build BUILD_DIR   make the package with cpack in a temporary folder
                                          and check it unpacked there (dpkg-deb -x)
       package_test.py --installed        check the package installed on this system (dpkg -i)"""

import glob
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e-desktop"))

import installed_files  # noqa: E402
import strict_unittest  # noqa: E402

MODE = sys.argv.pop(1)
BUILD = sys.argv.pop(1) if MODE == "--build" else None
WORK = tempfile.mkdtemp(prefix="tavik-package-")
ROOT = "/" if MODE == "--installed" else os.path.join(WORK, "root")
PACKAGE = None  # the .deb file, in --build mode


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
        with open(installed("share", "metainfo", installed_files.METAINFO)) as metainfo:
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


# An installed system has no package file to check: the run leaves these checks out (a skip
# would fail it).
if MODE != "--build":
    del PackageFileTest


class InstalledFilesTest(installed_files.InstalledFilesChecks, unittest.TestCase):
    PREFIX = os.path.join(ROOT, "usr")
    # The entry names the command where the package puts it, not where it was staged.
    GAME_COMMAND = "/usr/games/tavik"
    TREE = ROOT if MODE == "--build" else None


class InstalledGameTest(installed_files.InstalledGameChecks):
    PREFIX = os.path.join(ROOT, "usr")
    TAVIK = os.path.join(PREFIX, "games", "tavik")


if __name__ == "__main__":
    strict_unittest.main()
