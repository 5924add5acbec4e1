"""The real program under Xvfb: a move string from the command line shows its discs in their
cells, the window is a centred square titled Tavik, and SIGTERM quits in order (a second copy
handing over to the first is checked under a window manager, in tests/e2e-desktop)."""

import signal
import sys
import time
import unittest

from x_session import BLACK, BLUE, CYAN, RED, YELLOW, XSession, cell_centres, handles_signal
from x_session import wait_until
import strict_unittest

TAVIK = sys.argv.pop(1)


class GameUnderX(unittest.TestCase):
    """`tavik 4453` on a fresh X server for each test."""

    SERVER_ARGS = ()

    def setUp(self):
        self.x = XSession(server_args=self.SERVER_ARGS).__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)
        self.game = self.x.start(TAVIK, "4453")
        self.addCleanup(self.stop_game)
        self.window = self.x.wait_for_window("Tavik")

    def stop_game(self):
        if self.game.poll() is None:
            self.game.kill()
        self.game.communicate(timeout=10)

    def wait_for_colour(self, x, y, colour, timeout=10):
        deadline = time.monotonic() + timeout
        while True:
            screen = self.x.screenshot()
            if screen.at(x, y) == colour or time.monotonic() > deadline:
                return screen
            time.sleep(0.2)

    def check_board(self):
        left, top, width, height = self.x.geometry(self.window)
        # A square of three quarters of the screen's shorter side, centred.
        self.assertEqual((width, height), (810, 810))
        self.assertEqual((left, top), (555, 135))

        name = self.x.run("xprop", "-id", self.window, "_NET_WM_NAME").stdout
        self.assertIn('"Tavik"', name)

        centres = cell_centres(width, height)
        screen_at = lambda cell: (left + centres[cell][0], top + centres[cell][1])
        screen = self.wait_for_colour(*screen_at((3, 0)), YELLOW)
        expected = {(3, 0): YELLOW, (3, 1): RED, (4, 0): YELLOW, (2, 0): RED,
                    (3, 2): CYAN, (0, 0): CYAN, (6, 5): CYAN}
        for cell, colour in expected.items():
            self.assertEqual(screen.at(*screen_at(cell)), colour, cell)
        self.assertEqual(screen.at(left + 5, top + 5), BLACK)          # above the board
        self.assertEqual(screen.at(left + 2, top + 105), BLUE)        # board face corner
        self.assertEqual(screen.at(left + 400, top + height - 6), BLUE)  # base strip



class WindowTest(GameUnderX):
    def test_board_title_and_placement(self):
        self.check_board()

    def test_sigterm_quits_in_order(self):
        self.assertTrue(wait_until(lambda: handles_signal(self.game.pid, signal.SIGTERM)),
                        "the game never installed its SIGTERM handler")
        self.game.send_signal(signal.SIGTERM)
        _, errors = self.game.communicate(timeout=5)
        self.assertEqual(self.game.returncode, 0, errors)


class WithoutGlTest(GameUnderX):
    # An X server without GLX: the game falls back to SDL's software renderer.
    SERVER_ARGS = ("-extension", "GLX")

    def test_board_title_and_placement(self):
        self.check_board()


if __name__ == "__main__":
    strict_unittest.main()
