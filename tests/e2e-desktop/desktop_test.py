"""The desktop commands of the real program under Xvfb: the clipboard keys against the X11
CLIPBOARD, saving and loading through zenity and through the typed-path fallback, the error
boxes, help (opened by a stand-in browser opener) and About, the in-window menu, fullscreen, a
second launch, and the quit signals.

usage: desktop_test.py TAVIK [TestClass ...]"""

import os
import shutil
import signal
import stat
import sys
import tempfile
import time
import unittest

from desktop_session import GameSession, menu_item_centre, wait_until
from x_session import CYAN, RED, YELLOW
import strict_unittest

GameSession.TAVIK = sys.argv.pop(1)

def board(moves):
    """Every cell of the board as a move string leaves it."""
    cells = {(c, r): CYAN for c in range(7) for r in range(6)}
    heights = [0] * 7
    for i, ch in enumerate(moves):
        column = int(ch) - 1
        cells[(column, heights[column])] = YELLOW if i % 2 == 0 else RED
        heights[column] += 1
    return cells


START = board("4453")


def fake_program(folder, name, body):
    path = os.path.join(folder, name)
    with open(path, "w") as script:
        script.write("#!/bin/sh\n" + body)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)


class ClipboardTest(GameSession):
    def test_copy_paste_cut_and_undo(self):
        self.assert_board(START)
        self.assertEqual(self.copied_moves(), "4453")

        self.set_clipboard("1234")
        self.focus(self.window)
        self.key("ctrl+v")
        self.assert_board(board("1234"))

        # Anything but a pure move string changes nothing.
        for text in ("4 4", "44\n", "x"):
            self.paste(text)
            self.assertEqual(self.copied_moves(), "1234", repr(text))
        self.assert_board(board("1234"))

        self.key("ctrl+x")
        self.assert_board(board(""))
        # Read until it settles: just after the game takes the clipboard a read can come back empty.
        self.assertTrue(wait_until(lambda: self.clipboard() == "1234"), repr(self.clipboard()))
        self.assertEqual(self.copied_moves(), "")  # an empty game copies as an empty text

        self.key("BackSpace")  # undo brings the cut game back
        self.assert_board(board("1234"))
        self.assertEqual(self.copied_moves(), "1234")


class FileTestBase(GameSession):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="tavik-e2e-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        super().setUp()

    def path(self, name):
        return os.path.join(self.folder, name)

    def write(self, name, content):
        with open(self.path(name), "w") as out:
            out.write(content)

    def read(self, name):
        with open(self.path(name)) as source:
            return source.read()


class DialogTest(FileTestBase):
    def save_through_dialog(self, typed):
        self.key("ctrl+s")
        self.dialog("Save game")
        # The game is held while the dialog is open: it takes no disc.
        self.focus(self.window)
        self.key("1")
        self.focus_dialog("Save game")
        self.type(typed)
        self.confirm_dialog("Save game")

    def load_through_dialog(self, typed):
        self.key("ctrl+o")
        self.focus_dialog("Load game")
        self.key("ctrl+l")  # the location field, which takes a whole path
        self.type(typed)
        self.confirm_dialog("Load game")

    def test_save_and_load(self):
        self.assert_board(START)
        self.save_through_dialog(self.path("first"))  # typed without the extension
        self.assertTrue(wait_until(lambda: os.path.exists(self.path("first.4gp"))))
        self.assertEqual(self.read("first.4gp"), "24453")
        self.assertEqual(self.copied_moves(), "4453")

        self.write("other.4gp", "2123")
        self.load_through_dialog(self.path("other.4gp"))
        self.focus(self.window)
        self.assert_board(board("123"))
        self.assertEqual(self.copied_moves(), "123")

    def test_failures_show_a_box_and_change_nothing(self):
        self.write("bad.4gp", "2443\n")
        self.load_through_dialog(self.path("bad.4gp"))
        self.close_message_box()
        self.assertEqual(self.copied_moves(), "4453")

        # A folder that takes no file, not even from root.
        self.save_through_dialog("/proc/game.4gp")
        self.close_message_box()
        self.assertTrue(self.alive())

    def test_quitting_closes_an_open_dialog(self):
        self.key("ctrl+s")
        self.dialog("Save game")
        self.game.send_signal(signal.SIGTERM)
        self.assertEqual(self.game.wait(timeout=10), 0)
        self.assertTrue(wait_until(lambda: not self.x.windows("Save game"), 5))


class FallbackTest(FileTestBase):
    """No desktop dialog on the PATH: the window takes the typed path."""

    def setUp(self):
        self.bin = tempfile.mkdtemp(prefix="tavik-bin-")
        self.addCleanup(shutil.rmtree, self.bin, True)
        self.PATH = self.bin
        super().setUp()

    PANEL = (0, 0, 128)

    def prompt_shown(self):
        """Whether the prompt's panel covers the window's middle (its left margin there)."""
        _, _, width, height = self.x.geometry(self.window)
        line = max(16, min(width, height) // 22)
        return self.pixel(width // 20 + line // 4, height // 2) == self.PANEL

    def open_prompt(self, keys):
        self.key(keys)
        self.assertTrue(wait_until(self.prompt_shown), "the prompt did not open")

    def test_typed_path_saves_and_loads(self):
        self.assert_board(START)
        self.open_prompt("ctrl+s")
        self.type(self.path("game 4"))  # a digit in the path drops no disc
        self.key("Return")
        self.assertTrue(wait_until(lambda: os.path.exists(self.path("game 4.4gp"))))
        self.assertEqual(self.read("game 4.4gp"), "24453")
        self.assertEqual(self.copied_moves(), "4453")

        self.write("next.txt", "77")
        self.open_prompt("ctrl+o")
        self.type(self.path("next.txt"))
        self.key("Return")
        self.assert_board(board("77"))

        # Escape cancels.
        self.open_prompt("ctrl+o")
        self.type(self.path("game 4.4gp"))
        self.key("Escape")
        self.assertTrue(wait_until(lambda: not self.prompt_shown()), "the prompt stayed")
        self.assertEqual(self.copied_moves(), "77")


class HelpTest(GameSession):
    """The help page through a stand-in opener that records what it was asked to open and
    stays open, as a browser would."""

    def setUp(self):
        self.bin = tempfile.mkdtemp(prefix="tavik-bin-")
        self.addCleanup(shutil.rmtree, self.bin, True)
        self.record = os.path.join(self.bin, "opened")
        fake_program(self.bin, "xdg-open",
                     f'echo "$1" > {self.record}.part && mv {self.record}.part {self.record}\n'
                     "exec sleep 5\n")
        self.PATH = self.bin + ":/usr/bin:/bin"
        super().setUp()

    def opened(self):
        if not os.path.exists(self.record):
            return None
        with open(self.record) as source:
            return source.read().strip()

    def test_f1_opens_the_page_beside_the_program_and_the_game_runs_on(self):
        self.key("F1")
        url = wait_until(self.opened)
        page = os.path.join(os.path.dirname(os.path.realpath(self.TAVIK)), "tavik-help.html")
        self.assertEqual(url, "file://" + page)
        self.assertTrue(os.path.isfile(page))
        # The opener is still running; the game answers meanwhile.
        self.assertEqual(self.copied_moves(), "4453")

    def test_middle_button_opens_the_menu_and_the_corner_is_column_7s(self):
        # Drawn means the focus change has been handled: SDL drops a click handled within 10 ms
        # of one, as the click that focused the window.
        self.assert_board(START)
        _, _, width, height = self.x.geometry(self.window)
        # The window is square: the top right corner lies over column 7, and a press there
        # drops a disc.
        self.click(width - 8, 12)
        self.assert_board({**START, (6, 0): YELLOW})
        item = menu_item_centre(width, height, 22)  # "Help"
        closed = self.pixel(*item)
        self.click(width // 2, height // 2, button=2)
        self.assertTrue(wait_until(lambda: self.pixel(*item) != closed), "the menu did not open")
        self.click(*item)
        self.assertTrue(wait_until(self.opened))
        self.assert_board({**START, (6, 0): YELLOW})  # the menu's clicks dropped no disc

    def test_about_box(self):
        self.key("F12")
        self.close_message_box()
        self.assertEqual(self.copied_moves(), "4453")


class MessageTest(FileTestBase):
    """On an X server without core fonts the windowing library's box fails: the same caption
    and text come through zenity, and without zenity and kdialog in the game's window."""

    PANEL = (0, 0, 128)
    BUTTON = (0, 0, 255)

    def setUp(self):
        self.bin = tempfile.mkdtemp(prefix="tavik-bin-")
        self.addCleanup(shutil.rmtree, self.bin, True)
        self.PATH = self.bin
        super().setUp()

    def layout(self):
        _, _, width, height = self.x.geometry(self.window)
        return width, height, max(16, min(width, height) // 22)

    def panel_shown(self):
        """Whether a panel covers the window's middle (its left margin there)."""
        width, height, line = self.layout()
        return self.pixel(width // 20 + line // 4, height // 2) == self.PANEL

    def ok_button(self, text_lines):
        """A point in the message panel's OK button left of its label, from the panel's
        layout formulas."""
        width, height, line = self.layout()
        panel_w = width - width // 10
        panel_h = line * (text_lines + 3) + line // 2
        panel_y = (height - panel_h) // 2
        left = width // 20 + (panel_w - 3 * line) // 2
        return left + line // 4, panel_y + panel_h - line * 3 // 2 + line // 2

    def test_zenity_shows_the_box(self):
        self.stop(self.game)
        self.PATH = None
        self.game = self.start_game(self.TAVIK, *self.ARGUMENTS)
        self.window = self.x.wait_for_window("Tavik")
        self.focus(self.window)
        self.key("F12")
        boxes = wait_until(self.message_boxes)
        self.assertTrue(boxes, "no message box appeared")
        self.assertIn('"zenity"', self.x.run("xprop", "-id", boxes[0], "WM_CLASS").stdout)
        self.close_message_box()
        self.assertEqual(self.copied_moves(), "4453")

    def test_panel_in_the_window_without_zenity_or_kdialog(self):
        self.assert_board(START)
        windows = {window for window, _, _ in self.top_windows()}
        self.key("F12")
        self.assertTrue(wait_until(lambda: self.pixel(*self.ok_button(2)) == self.BUTTON),
                        "no panel in the window")
        self.assertEqual({window for window, _, _ in self.top_windows()}, windows)
        self.key("4")  # taken by the panel: no disc drops
        self.key("Return")
        self.assertTrue(wait_until(lambda: not self.panel_shown()), "the panel stayed")
        self.assert_board(START)

        # A failed load through the typed path: the error panel, closed with a click on OK.
        self.write("bad.4gp", "2443\n")
        self.key("ctrl+o")
        self.assertTrue(wait_until(self.panel_shown), "the prompt did not open")
        self.type(self.path("bad.4gp"))
        self.key("Return")
        ok = self.ok_button(1)
        self.assertTrue(wait_until(lambda: self.pixel(*ok) == self.BUTTON), "no error panel")
        self.click(*ok)
        self.assertTrue(wait_until(lambda: not self.panel_shown()), "the panel stayed")
        self.assertEqual(self.copied_moves(), "4453")


class NoBrowserTest(GameSession):
    PATH = "/nonexistent"

    def test_help_without_any_opener_shows_nothing(self):
        before = {window for window, _, _ in self.top_windows()}
        self.key("F1")
        time.sleep(1.5)
        self.assertEqual({window for window, _, _ in self.top_windows()}, before)
        self.assertEqual(self.copied_moves(), "4453")
        self.key("F1")
        time.sleep(0.5)
        self.assertTrue(self.alive())


class FullscreenTest(GameSession):
    WINDOW_MANAGER = True

    def size(self):
        return self.x.geometry(self.window)[2:]

    def wait_for_size(self, size):
        return wait_until(lambda: self.size() == size, 5)

    def test_alt_return_toggles_and_focus_loss_or_help_leave(self):
        self.assertEqual(self.size(), (810, 810))
        self.key("alt+Return")
        self.assertTrue(self.wait_for_size((1920, 1080)), self.size())
        self.assert_board(START)
        self.key("alt+Return")
        self.assertTrue(self.wait_for_size((810, 810)), self.size())

        # Another window takes the focus.
        self.key("alt+Return")
        self.assertTrue(self.wait_for_size((1920, 1080)))
        other = self.x.start("zenity", "--info", "--title=Other", "--text=other")
        self.addCleanup(self.stop, other)
        self.focus(self.dialog("Other"))
        self.assertTrue(self.wait_for_size((810, 810)), self.size())

        # Help opens.
        self.focus(self.window)
        self.key("alt+Return")
        self.assertTrue(self.wait_for_size((1920, 1080)))
        self.key("F1")
        self.assertTrue(self.wait_for_size((810, 810)), self.size())
        self.assertTrue(self.alive())


class SecondLaunchTest(GameSession):
    """A second copy of the game hands over to the first, whose window comes to the front."""

    WINDOW_MANAGER = True

    def active_window(self):
        return self.x.run("xdotool", "getactivewindow").stdout.strip()

    def test_second_launch_raises_the_first_window_and_ends(self):
        other = self.x.start("zenity", "--info", "--title=Other", "--text=other")
        self.addCleanup(self.stop, other)
        dialog = self.dialog("Other")
        self.x.run("xdotool", "windowactivate", "--sync", dialog)
        self.assertTrue(wait_until(lambda: self.active_window() == dialog),
                        "the other window did not come to the front")

        second = self.x.run(self.TAVIK, "1", timeout=15)
        self.assertEqual(second.returncode, 0, second.stderr)
        self.assertTrue(wait_until(lambda: self.active_window() == self.window),
                        f"the first window is not active: {self.active_window()}")
        self.assertIsNone(self.game.poll(), "the first copy ended")
        self.assertEqual(len(self.x.windows("Tavik")), 1)


class SignalTest(GameSession):
    def test_sigint_and_sighup_quit_in_order(self):
        for number in (signal.SIGINT, signal.SIGHUP):
            if self.game.poll() is not None:
                self.game = self.start_game(self.TAVIK, "4453")
                self.window = self.x.wait_for_window("Tavik")
            self.handling_signal(number)
            self.game.send_signal(number)
            _, errors = self.game.communicate(timeout=5)
            self.assertEqual(self.game.returncode, 0, f"{number!r}: {errors}")
            self.assertTrue(wait_until(lambda: not self.x.windows("Tavik"), 5))


if __name__ == "__main__":
    strict_unittest.main()
