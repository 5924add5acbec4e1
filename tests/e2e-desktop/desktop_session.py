"""The real program under Xvfb, driven like a person at the desktop: keys and clicks through
xdotool, the X11 clipboard through xclip, file dialogs typed into, message boxes found and
closed, the board read from screenshots."""

import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from x_session import XSession, cell_centres, handles_signal  # noqa: E402


def wait_until(condition, timeout=10, step=0.1):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(step)


# The in-window menu's entries, and the groups that start at them ("" a group without heading).
MENU_GROUPS = {0: "Game", 9: "View", 15: "Mode", 17: "File", 22: "Help", 24: ""}
MENU_ENTRIES = 25


def menu_item_centre(width, height, entry):
    """Centre of a menu entry (0 New game .. 24 Quit) in window pixels, from the layout
    formulas of the in-window menu."""
    cell = int(min(width, height) / 7.0)
    side = max(20, cell * 3 // 10)
    margin = side // 3
    rows = MENU_ENTRIES + sum(0.8 if g else 0.4 for g in MENU_GROUPS.values())
    row = max(8, min(side, int((height - 2 * margin) / rows)))
    list_height = int(rows * row)
    list_width = min(row * 15, width - 2 * margin)
    y = max(0, min(margin + side + margin // 2, height - margin - list_height))
    for i in range(entry + 1):
        if i in MENU_GROUPS:
            y += (0.8 if MENU_GROUPS[i] else 0.4) * row
        if i < entry:
            y += row
    return width - margin - list_width // 2, int(y) + row // 2


class GameSession(unittest.TestCase):
    """One X server per test class (with the window manager evilwm when WINDOW_MANAGER is
    set); each test starts its own copy of the game."""

    TAVIK = None
    ARGUMENTS = ("4453",)
    WINDOW_MANAGER = False
    # Only the fonts built into every X server, as on a fresh machine: the windowing library's
    # own message box (which needs X core fonts) cannot show, whatever this machine has.
    SERVER_ARGS = ("-fp", "built-ins")
    PATH = None  # the game's PATH; None keeps the caller's

    @classmethod
    def setUpClass(cls):
        cls.x = XSession(server_args=cls.SERVER_ARGS).__enter__()
        cls.wm = None
        if cls.WINDOW_MANAGER:
            # "fixed" is built into every X server; evilwm's own default font may be missing,
            # and then it ends at once.
            cls.wm = subprocess.Popen(["evilwm", "-fn", "fixed"], env=cls.x.env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

            def managing():
                if cls.wm.poll() is not None:
                    raise AssertionError(f"evilwm ended: {cls.wm.stderr.read()!r}")
                check = cls.x.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")
                return "window id" in check.stdout

            try:
                if not wait_until(managing, 10):
                    raise AssertionError("evilwm did not take over the screen")
            except AssertionError:
                cls.tearDownClass()
                raise

    @classmethod
    def tearDownClass(cls):
        if cls.wm:
            cls.wm.terminate()
            cls.wm.wait(timeout=10)
        cls.x.__exit__(None, None, None)

    def setUp(self):
        self.game = self.start_game(self.TAVIK, *self.ARGUMENTS)
        try:
            self.window = self.x.wait_for_window("Tavik")
        except AssertionError:
            self.fail(f"no game window; {self.describe_game()}")
        self.focus(self.window)

    def start_game(self, program, *arguments):
        env = dict(self.x.env)
        if self.PATH is not None:
            env["PATH"] = self.PATH
        game = subprocess.Popen([program, *arguments], env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)
        self.addCleanup(self.stop, game)
        return game

    def stop(self, game):
        # An orderly quit, so that a dialog the game opened goes with it.
        if game.poll() is None:
            game.terminate()
            try:
                game.communicate(timeout=5)
            except subprocess.TimeoutExpired:
                game.kill()
        game.communicate(timeout=10)

    def describe_game(self):
        """The game's state and what it printed, for a failure message."""
        if self.game.poll() is None:
            return f"the game (pid {self.game.pid}) still runs; windows: {self.top_windows()}"
        _, err = self.game.communicate(timeout=5)
        probe = self.x.run("xdpyinfo")
        clients = self.x.run("xlsclients", "-a").stdout.count("\n")
        return (f"the game ended with status {self.game.returncode}: {err.strip()!r}; "
                f"xdpyinfo status {probe.returncode} {probe.stderr.strip()!r}, {clients} clients")

    def alive(self):
        return self.game.poll() is None

    # Input -----------------------------------------------------------------------------

    def focus(self, window):
        # Without a window manager nobody moves the keyboard focus to a new window.
        self.x.run("xdotool", "windowfocus", "--sync", window)

    def key(self, *keys):
        self.x.run("xdotool", "key", "--delay", "60", *keys)

    def type(self, text):
        self.x.run("xdotool", "type", "--delay", "80", text)

    def click(self, x, y, button=1):
        left, top, _, _ = self.x.geometry(self.window)
        self.x.run("xdotool", "mousemove", "--sync", str(left + x), str(top + y))
        self.x.run("xdotool", "click", str(button))

    # Clipboard -------------------------------------------------------------------------

    def clipboard(self):
        return self.x.run("xclip", "-selection", "clipboard", "-o").stdout

    def paste(self, text, timeout=10):
        """Ctrl+V with `text` on the clipboard; returns once the game has read it. The xclip
        that serves it ends after two transfers: the one that shows it owns the clipboard, and
        the game's."""
        server = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-quiet",
                                   "-loops", "2"], stdin=subprocess.PIPE, env=self.x.env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(lambda: server.poll() is not None or server.kill())
        server.stdin.write(text)
        server.stdin.close()
        self.assertTrue(wait_until(lambda: self.clipboard() == text, timeout),
                        f"xclip did not take the clipboard for {text!r}")
        self.focus(self.window)
        self.key("ctrl+v")
        try:
            server.wait(timeout)
        except subprocess.TimeoutExpired:
            self.fail(f"the game did not read the clipboard for {text!r}")

    def set_clipboard(self, text):
        # xclip stays behind to serve the selection until another program takes it.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text, text=True,
                       env=self.x.env, timeout=10, check=True)

    def copied_moves(self, timeout=10):
        """The game's moves, read back through Ctrl+C: a marker is put on the clipboard first,
        and the copy is whatever replaces it (the marker itself when the game copies nothing).
        A copy counts once two reads in a row agree: just after the game takes the clipboard,
        a read now and then comes back empty."""
        marker = f"not-copied-{time.monotonic_ns()}"
        self.set_clipboard(marker)
        self.focus(self.window)
        self.key("ctrl+c")
        reads = []

        def replaced():
            read = self.x.run("xclip", "-selection", "clipboard", "-o")
            reads.append(read.stdout if read.returncode == 0 else marker)
            return len(reads) >= 2 and reads[-1] == reads[-2] != marker

        if wait_until(replaced, timeout, step=0.05):
            return reads[-1]
        return marker

    # Windows ---------------------------------------------------------------------------

    def top_windows(self):
        """(id, name, class) of every top-level window."""
        out = self.x.run("xwininfo", "-root", "-children").stdout
        windows = []
        for line in out.splitlines():
            line = line.strip()
            if not line.startswith("0x") or '"' not in line:
                continue
            window, rest = line.split(" ", 1)
            name = rest.split('"')[1]
            windows.append((window, name, rest.split('"', 2)[2]))
        return windows

    def message_boxes(self):
        # The game's window carries its class; a message box titled "Tavik" carries none.
        return [w for w, name, rest in self.top_windows()
                if name == "Tavik" and "tavik" not in rest]

    def close_message_box(self, timeout=10):
        boxes = wait_until(self.message_boxes, timeout)
        self.assertTrue(boxes, "no message box appeared")
        self.focus(boxes[0])
        self.key("Return")
        self.assertTrue(wait_until(lambda: not self.message_boxes(), 5), "the box stayed")
        self.focus(self.window)

    def dialog(self, title, timeout=15):
        found = wait_until(lambda: self.x.windows(title), timeout)
        self.assertTrue(found, f"no dialog {title!r}")
        return found[0]

    def focus_dialog(self, title):
        """The dialog, once it has the keyboard focus: keys typed before would go elsewhere."""
        dialog = self.dialog(title)
        self.focus(dialog)
        focused = wait_until(
            lambda: self.x.run("xdotool", "getwindowfocus").stdout.strip() == dialog, 10)
        self.assertTrue(focused, f"the dialog {title!r} did not take the focus")
        return dialog

    def handling_signal(self, number, timeout=10):
        """Waits until the game has installed its handler for the signal."""
        self.assertTrue(wait_until(lambda: handles_signal(self.game.pid, number), timeout),
                        f"the game never installed a handler for {number!r}")

    def confirm_dialog(self, title):
        """Return until the dialog has gone (GTK's completion may take the first one)."""
        for _ in range(4):
            self.key("Return")
            if wait_until(lambda: not self.x.windows(title), 2):
                return
        self.fail(f"the dialog {title!r} stayed open")

    # The board -------------------------------------------------------------------------

    def cell_colours(self, cells):
        left, top, width, height = self.x.geometry(self.window)
        centres = cell_centres(width, height)
        screen = self.x.screenshot()
        return {cell: screen.at(left + centres[cell][0], top + centres[cell][1])
                for cell in cells}

    def pixel(self, x, y):
        """The colour shown at a point of the window."""
        left, top, _, _ = self.x.geometry(self.window)
        return self.x.screenshot().at(left + x, top + y)

    def wait_for_board(self, expected, timeout=10):
        """Waits until the cells show the expected colours; returns what they show."""
        shown = {}

        def matches():
            shown.update(self.cell_colours(expected))
            return shown == expected

        wait_until(matches, timeout, step=0.2)
        return shown

    def assert_board(self, expected, timeout=10):
        self.assertEqual(self.wait_for_board(expected, timeout), expected)

