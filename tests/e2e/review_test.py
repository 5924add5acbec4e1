"""The review under Xvfb: a short game against the computer with a deliberate mistake, V, a step
to the mistake, and the strip and the summary line read from screenshots (the summary by OCR)."""

import math
import os
import re
import subprocess
import sys
import tempfile
import unittest

from x_session import RED, YELLOW, cell_centres
import play_test
from play_test import PlayUnderX
import strict_unittest

WHITE = (255, 255, 255)
GREY = (80, 80, 80)


def review_band(width, height):
    """The summary line and the strip under the board during the review, (x, y, w, h) in window
    pixels: the game's layout formulas, evaluated independently."""
    band = height // 8
    h = height - band
    unit = min(width, h) / 7.0
    x_offset = max(0.0, (width - unit * 7.0) * 0.5)
    left = math.trunc(x_offset)
    board_width = math.trunc(6 * unit + x_offset) - left + math.trunc(unit) + 1
    return ((left, h + band // 10, board_width, band * 2 // 5),
            (left, h + band // 2, board_width, band * 2 // 5))


class ReviewTest(PlayUnderX):
    def read_text(self, rect):
        """The text in a rectangle of the window, by OCR of a screenshot."""
        x, y, w, h = rect
        with tempfile.TemporaryDirectory() as folder:
            shot = os.path.join(folder, "line.png")
            subprocess.run(["import", "-window", "root", "-crop",
                            f"{w}x{h}+{self.left + x}+{self.top + y}", "+repage", "-negate",
                            "-resize", "300%", shot], env=self.x.env, check=True, timeout=20)
            text = subprocess.run(["tesseract", shot, "-", "--psm", "7"], capture_output=True,
                                  text=True, timeout=60).stdout
        return " ".join(text.split())

    def test_the_strip_and_the_summary_show_the_mistake(self):
        self.start()
        self.key("3")  # Yellow's first disc beside the centre: the win is gone
        self.wait_until(lambda s: any(s.at(*self.cell(c, 0)) == RED or
                                      s.at(*self.cell(c, 1)) == RED for c in range(7)), 30)
        self.key("v")
        summary, strip = review_band(self.width, self.height)
        sx, sy, sw, sh = strip
        # Two moves, two marks: the value part of each in its lower half.
        marks = [(self.left + sx + sw * (2 * i + 1) // 4, self.top + sy + sh * 3 // 4)
                 for i in range(2)]
        flag = (self.left + sx + sw // 4, self.top + sy + sh // 6)
        screen = self.wait_until(lambda s: all(s.at(*m) not in (GREY, (0, 0, 0)) for m in marks)
                                 and s.at(*flag) == RED, 30)
        self.assertEqual(screen.at(*flag), RED, "the first move is flagged as a mistake")
        self.assertEqual(screen.at(*marks[0]), WHITE, "after it the game is a draw")

        self.key("Home", "Right")  # to the first move
        frame = (self.left + sx + 1, self.top + sy + sh // 2)
        screen = self.wait_until(lambda s: s.at(*frame) == WHITE)
        self.assertEqual(screen.at(*frame), WHITE, "the shown move's mark is framed")
        # The board makes room for the band: it is laid out for the height above it.
        cells = cell_centres(self.width, self.height - self.height // 8)
        shown = {(c, r): screen.at(self.left + cells[(c, r)][0], self.top + cells[(c, r)][1])
                 for c in range(7) for r in range(2)}
        self.assertEqual(shown[(2, 0)], YELLOW)
        self.assertNotIn(RED, shown.values(), "only the first move is shown")
        text = self.read_text(summary)
        self.assertRegex(text, r"1st move \(column 3\) gave away the win", text)
        self.assertRegex(text, r"column 4 kept it", text)

        self.key("Escape")  # back to the game as it was: both discs, no strip
        screen = self.wait_until(lambda s: s.at(*marks[0]) != WHITE)
        reds = [c for c in range(7) for r in range(2) if screen.at(*self.cell(c, r)) == RED]
        self.assertEqual(len(reds), 1)


if __name__ == "__main__":
    strict_unittest.main()
