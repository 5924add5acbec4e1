"""What a person meets first, in the real window under Xvfb: the cursor and Enter, the status
line (read with OCR) for the turn, the level and the outcome, the scores after a won, a drawn
and a lost game against the computer and again after a restart, the high-contrast theme in a
greyscale screenshot, and reduced motion showing a disc in place at once."""

import os
import re
import subprocess
import sys
import time
import unittest

from x_session import RED, YELLOW, XSession, cell_centres
import strict_unittest

TAVIK = sys.argv.pop(1)

# 41 moves without a line of four: the 42nd, in column 1, draws.
DRAW_BUT_ONE = "74633663747357416645773635152421522212145"
# Yellow to move and four in column 7.
YELLOW_WINS_NEXT = "445566"
# Yellow to move; red has three in the bottom row open at both ends.
YELLOW_LOSES_NEXT = "727364"


def ocr_form(text):
    """Text without spaces and with the letters OCR takes for digits (and back) made digits, on
    both sides of a comparison."""
    return text.replace(" ", "").translate(str.maketrans("OIl|", "0111"))


def ocr_holds(text, words):
    """Whether OCR's reading holds `words`: its parts in order, a stray mark or two between."""
    parts = [re.escape(ocr_form(part)) for part in words.split()]
    return re.search(".{0,2}".join(parts), ocr_form(text)) is not None


class UxUnderX(unittest.TestCase):
    def setUp(self):
        self.x = XSession().__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)
        self.game = None

    def start(self, *args):
        self.game = self.x.start(TAVIK, *args)
        self.addCleanup(self.stop_game, self.game)
        self.window = self.x.wait_for_window("Tavik")
        self.left, self.top, self.width, self.height = self.x.geometry(self.window)
        self.centres = cell_centres(self.width, self.height)
        self.x.run("xdotool", "windowfocus", "--sync", self.window)
        # Drawn once: the first frame has been shown.
        self.wait_until(lambda s: s.at(*self.cell(0, 0)) != (0, 0, 0))

    def stop_game(self, game):
        if game.poll() is None:
            game.kill()
        game.communicate(timeout=10)

    def quit(self):
        time.sleep(1.0)
        self.key("ctrl+q")
        _, errors = self.game.communicate(timeout=10)
        self.assertEqual(self.game.returncode, 0, errors)
        # The engine reports a cancelled search there; the sound's probing says nothing.
        self.assertNotIn("ALSA", errors)

    def key(self, *keys):
        self.x.run("xdotool", "key", "--delay", "50", *keys)

    def cell(self, column, row):
        x, y = self.centres[(column, row)]
        return self.left + x, self.top + y

    def wait_until(self, check, timeout=15):
        deadline = time.monotonic() + timeout
        while True:
            screen = self.x.screenshot()
            if check(screen) or time.monotonic() > deadline:
                return screen
            time.sleep(0.2)

    def set_clipboard(self, text):
        # xclip stays to serve the selection: it must not hold the test's output open.
        subprocess.run(["xclip", "-selection", "clipboard"], input=text, text=True,
                       env=self.x.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=10, check=True)

    def paste(self, moves):
        self.set_clipboard(moves)
        self.key("ctrl+v")

    def preview_centre(self, column):
        """Where the preview disc over a column is drawn: under the band's text line, above
        the board (the game's band formulas)."""
        unit = min(self.width, self.height) / 7.0
        line = max(20, int(unit) * 3 // 10)
        top = line // 3 + line + line // 6
        bottom = int(self.height - (unit * 6.0 + unit * 3.0 / 7.0 * 0.25)) - 2
        side = min(int(unit) + 1, bottom - top)
        y = top + (bottom - top - side) // 2 + side // 2
        return self.left + self.centres[(column, 0)][0], self.top + y

    def status_line(self):
        """The status line's text, read with OCR from the band above the board."""
        band = max(20, (min(self.width, self.height) // 7) * 3 // 10)
        height = band + 2 * (band // 3)
        crop = f"{self.width}x{height}+{self.left}+{self.top}"
        png = subprocess.run(
            ["import", "-window", "root", "-crop", crop, "-colorspace", "gray", "-negate",
             "-resize", "300%", "png:-"], env=self.x.env, capture_output=True, timeout=20,
            check=True).stdout
        text = subprocess.run(["tesseract", "stdin", "stdout", "--psm", "7"], input=png,
                              capture_output=True, timeout=60, check=True).stdout
        return " ".join(text.decode(errors="replace").split())

    def wait_for_status(self, *words, timeout=20):
        """Reads the status line until it holds every word; the last text read."""
        deadline = time.monotonic() + timeout
        while True:
            text = self.status_line()
            if all(ocr_holds(text, w) for w in words):
                return text
            if time.monotonic() > deadline:
                self.fail(f"status line {text!r} lacks {words}")
            time.sleep(0.3)

    def read_file(self, path):
        with open(path) as f:
            return f.read()


class CursorTest(UxUnderX):
    def test_arrows_move_the_preview_and_enter_drops_there(self):
        self.start()
        self.key("Right", "Right")
        # The preview: a yellow disc in the band above column 6, none above column 4.
        above = self.preview_centre
        screen = self.wait_until(lambda s: s.at(*above(5)) == YELLOW)
        self.assertEqual(screen.at(*above(5)), YELLOW)
        self.assertNotEqual(screen.at(*above(3)), YELLOW)
        self.key("Return")
        screen = self.wait_until(lambda s: s.at(*self.cell(5, 0)) == YELLOW)
        self.assertEqual(screen.at(*self.cell(5, 0)), YELLOW)
        self.assertNotEqual(screen.at(*self.cell(3, 0)), YELLOW)
        self.quit()


class StatusAndScoresTest(UxUnderX):
    def test_turn_level_outcomes_and_scores_that_outlast_a_restart(self):
        self.start()
        self.wait_for_status("Your move", "yellow", "Perfect", "W 0 D 0 L 0")
        self.key("l")
        self.wait_for_status("Medium")
        self.key("l", "l")  # back to Perfect

        # Won: the person's four.
        self.paste(YELLOW_WINS_NEXT)
        self.wait_until(lambda s: s.at(*self.cell(5, 1)) == RED)
        self.key("7")
        self.wait_for_status("You win", "W 1 D 0 L 0")

        # Lost: any move lets the computer make four.
        self.paste(YELLOW_LOSES_NEXT)
        self.wait_until(lambda s: s.at(*self.cell(3, 0)) == RED and s.at(*self.cell(6, 1)) == YELLOW)
        self.key("1")
        self.wait_for_status("You lose", "W 1 D 0 L 1", timeout=60)

        # Drawn: the last disc fills the board.
        self.paste(DRAW_BUT_ONE)
        self.wait_for_status("you are red")
        self.key("1")
        # (The word "Draw" shows for the 2.5 s before the board clears, shorter than a few
        # readings; the count is what lasts.)
        self.wait_for_status("W 1 D 1 L 1")
        scores = os.path.join(self.x.state.name, "tavik", "scores")
        self.assertIn("perfect=1 1 1\n", self.read_file(scores))
        self.key("F2")  # two people: no engine request is running as the game quits
        self.quit()

        # A new run reads them back.
        self.start()
        self.wait_for_status("Your move", "W 1 D 1 L 1")
        self.quit()

    def test_a_paste_without_moves_says_so(self):
        self.start()
        self.set_clipboard("hello")
        self.key("ctrl+v")
        self.wait_for_status("holds no moves")
        self.quit()


class ThemeAndMotionTest(UxUnderX):
    def grey(self, points):
        """The grey levels of window points in a greyscale screenshot."""
        pgm = subprocess.run(["import", "-window", "root", "-colorspace", "gray", "-depth", "8",
                              "pgm:-"], env=self.x.env, capture_output=True, timeout=20,
                             check=True).stdout
        header = pgm.split(maxsplit=4)
        width = int(header[1])
        pixels = header[4]
        return [pixels[y * width + x] for x, y in points]

    def test_high_contrast_discs_differ_in_grey(self):
        self.start("4455")  # two people: yellow and red discs, empty holes
        self.key("t")
        points = [self.cell(3, 0), self.cell(3, 1), self.cell(0, 0)]  # yellow, red, empty
        # The high-contrast board is dark blue, not blue.
        self.wait_until(lambda s: s.at(*self.cell(0, 0)) != (0, 255, 255))
        yellow, red, empty = self.grey(points)
        for a, b, what in ((yellow, red, "yellow and red"), (yellow, empty, "yellow and empty"),
                           (red, empty, "red and empty")):
            self.assertGreater(abs(a - b), 60, f"{what}: {a} and {b}")
        settings = self.read_file(os.path.join(self.x.config.name, "tavik", "settings"))
        self.assertIn("theme=high-contrast\n", settings)
        self.quit()

    def test_reduced_motion_shows_the_disc_in_place_at_once(self):
        self.start("1")  # two people, red to move
        self.key("a")
        self.wait_for_status("Reduce motion: on")
        self.key("4")
        screen = self.x.screenshot()
        self.assertEqual(screen.at(*self.cell(3, 0)), RED, "in place in the first frame")
        self.quit()


if __name__ == "__main__":
    strict_unittest.main()
