"""The thinking mark under Xvfb: while the computer's move takes longer than half a second, its
disc pulses above the board's middle column (it swings in width from frame to frame); Escape
stops the search and the mark goes."""

import math
import subprocess
import sys
import time
import unittest

from x_session import BLACK, YELLOW, Screen, XSession, cell_centres
import shared_positions
import strict_unittest

TAVIK = sys.argv.pop(1)
# Off the engine's books, and its move choice takes seconds even with the exact solver, long
# enough to see the mark and stop it.
LONG_SEARCH = shared_positions.position("kSlowChoicePosition")


def mark_centre(width, height):
    """Centre of the thinking mark: the middle of the free band above column 4."""
    unit = min(width, height) / 7.0
    x_offset = (width - height) * 0.5 if width > height else 0.0
    radius = unit * 3.0 / 7.0
    top = math.trunc(height - (unit * 6.0 + radius * 0.25))
    return math.trunc(3 * unit + x_offset) + math.trunc(unit) // 2, top // 2


class ThinkingMarkTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession().__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)
        self.game = self.x.start(TAVIK, LONG_SEARCH)  # two people, yellow to move
        self.addCleanup(self.stop_game)
        window = self.x.wait_for_window("Tavik")
        left, top, width, height = self.x.geometry(window)
        self.x.run("xdotool", "windowfocus", "--sync", window)
        x, y = mark_centre(width, height)
        self.mark = (left + x, top + y)
        cx, cy = cell_centres(width, height)[(6, 0)]
        self.loaded = (left + cx, top + cy)  # the first disc of column 7, yellow

    def stop_game(self):
        if self.game.poll() is None:
            self.game.kill()
        self.game.communicate(timeout=10)

    def mark_width(self):
        """The width of the mark's disc on the row through its centre, in pixels. Only that row
        is grabbed: a whole screen takes several times longer on a busy machine, and the pulse
        must be sampled many times while the computer thinks."""
        x, y = self.mark
        ppm = subprocess.run(["import", "-window", "root", "-crop", f"241x1+{x - 120}+{y}",
                              "-depth", "8", "ppm:-"], env=self.x.env, capture_output=True,
                             timeout=20, check=True).stdout
        row = Screen(ppm)
        return sum(row.at(dx, 0) == YELLOW for dx in range(row.width))

    def wait_until(self, check, timeout=10):
        deadline = time.monotonic() + timeout
        while True:
            screen = self.x.screenshot()
            if check(screen) or time.monotonic() > deadline:
                return screen
            time.sleep(0.1)

    def test_mark_shows_while_the_computer_thinks_and_goes_when_stopped(self):
        screen = self.wait_until(lambda s: s.at(*self.loaded) == YELLOW)
        self.assertEqual(screen.at(*self.mark), BLACK, "no mark before the computer is asked")
        started = time.monotonic()
        self.x.run("xdotool", "key", "F2")  # against the computer: it moves for yellow
        screen = self.wait_until(lambda s: s.at(*self.mark) == YELLOW)
        self.assertEqual(screen.at(*self.mark), YELLOW, "the computer's disc shows it thinks")
        self.assertGreaterEqual(time.monotonic() - started, 0.5)
        # It pulses: its width swings between 60 % and 100 % of its size once a second, frame by
        # frame, so frames taken over more than a second find many widths (not the two or three
        # of a mark drawn only when something else asks for a frame).
        widths = []
        for _ in range(16):
            widths.append(self.mark_width())
            time.sleep(0.03)
        widths = [w for w in widths if w > 0]
        self.assertGreaterEqual(len(widths), 8, "the mark stayed while the computer thinks")
        self.assertGreaterEqual(len({w // 4 for w in widths}), 5,
                                f"the mark does not pulse: widths {widths}")
        self.x.run("xdotool", "key", "Escape")
        screen = self.wait_until(lambda s: s.at(*self.mark) == BLACK, timeout=5)
        self.assertEqual(screen.at(*self.mark), BLACK, "the mark went with the search")
        # It stays gone.
        time.sleep(1.0)
        self.assertEqual(self.x.screenshot().at(*self.mark), BLACK)


if __name__ == "__main__":
    strict_unittest.main()
