"""Playing the real program under Xvfb with xdotool: a key drop answered by the engine, the
computer moving on a right click, the hint bars in the colours of the engine's values, quitting
while the engine searches, and a game without the engine library beside the program."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from x_session import BLUE, RED, YELLOW, XSession, cell_centres
import shared_positions
import strict_unittest

TAVIK = sys.argv.pop(1)

# The tests' one position whose evaluation runs long.
LONG_SEARCH_POSITION = shared_positions.position("kLongSearchPosition")
LIGHT_BLUE = (128, 128, 255)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
VALUE_COLOURS = {-2: RED, -1: WHITE, 1: YELLOW, 2: BLACK}


class Engine:
    """The engine, asked through zentu-cli (its own program, loading the same library) for what
    the game should show. A separate program, so that a sanitizer build of the library never
    has to load into this interpreter."""

    CLI = os.path.join(os.path.dirname(TAVIK), "zentu-cli")

    def choose(self, moves):
        answer = subprocess.run([self.CLI, "choose", moves], capture_output=True, text=True,
                                timeout=120)
        return int(answer.stdout.split()[0]) if answer.returncode == 0 else -1

    def evaluate(self, moves, seconds):
        """The column values proven within `seconds`, {column 1..7: value}."""
        cli = subprocess.Popen([self.CLI, "evaluate", moves], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
        try:
            output, _ = cli.communicate(timeout=seconds)
        except subprocess.TimeoutExpired:
            cli.send_signal(signal.SIGINT)  # cancels the request; what was proven stays printed
            output, _ = cli.communicate(timeout=30)
        values = {}
        for line in output.splitlines():
            if line.startswith("column "):
                column, value = line[len("column "):].split(":")[:2]
                values.setdefault(int(column), int(value.split()[0]))
        return values


class PlayUnderX(unittest.TestCase):
    def start(self, *args, program=TAVIK):
        self.x = XSession().__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)
        self.game = self.x.start(program, *args)
        self.addCleanup(self.stop_game)
        self.window = self.x.wait_for_window("Tavik")
        self.left, self.top, self.width, self.height = self.x.geometry(self.window)
        self.centres = cell_centres(self.width, self.height)
        self.x.run("xdotool", "windowfocus", "--sync", self.window)

    def cpu_seconds(self):
        """The processor time the game has used so far."""
        with open(f"/proc/{self.game.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def stop_game(self):
        if self.game.poll() is None:
            self.game.kill()
        self.game.communicate(timeout=10)

    def key(self, *keys):
        self.x.run("xdotool", "key", "--delay", "50", *keys)

    def cell(self, column, row):
        x, y = self.centres[(column, row)]
        return self.left + x, self.top + y

    def bar(self, column):
        """A point inside the hint bar under a column (0..6)."""
        x, _ = self.centres[(column, 0)]
        return self.left + x, self.top + self.height - 3

    def wait_until(self, check, timeout=10):
        """Screenshots until check(screen) holds; the last screen."""
        deadline = time.monotonic() + timeout
        while True:
            screen = self.x.screenshot()
            if check(screen) or time.monotonic() > deadline:
                return screen
            time.sleep(0.2)

    def quit_within(self, seconds, *how):
        """Quits by keys (or SIGTERM) and checks that the game ends within `seconds` of the
        keys having been sent: a deadline, not a measurement, so a loaded machine still passes."""
        if how:
            self.key(*how)
        else:
            self.game.send_signal(signal.SIGTERM)
        try:
            _, errors = self.game.communicate(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.fail(f"the game still ran {seconds} s after being asked to quit")
        self.assertEqual(self.game.returncode, 0, errors)


class PlayTest(PlayUnderX):
    def test_key_drop_is_answered_by_a_red_engine_disc(self):
        self.assertIn(Engine().choose("4"), range(1, 8), "the engine answers the first move")
        self.start()
        self.key("4")
        screen = self.wait_until(lambda s: s.at(*self.cell(3, 0)) == YELLOW)
        self.assertEqual(screen.at(*self.cell(3, 0)), YELLOW)
        cells = [(c, r) for c in range(7) for r in range(2)]
        screen = self.wait_until(lambda s: any(s.at(*self.cell(*c)) == RED for c in cells))
        reds = [c for c in cells if screen.at(*self.cell(*c)) == RED]
        self.assertEqual(len(reds), 1, "one red engine disc")

    def test_right_click_makes_the_computer_move(self):
        # Two people; yellow threatens four in column 1, red to move.
        self.assertEqual(Engine().choose("12121"), 1, "the engine blocks")
        self.start("12121")
        # Drawn means the focus change has been handled: SDL drops a click handled within 10 ms
        # of one, as the click that focused the window.
        self.wait_until(lambda s: s.at(*self.cell(0, 2)) == YELLOW)
        x, y = self.centres[(3, 5)]
        self.x.run("xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "3")
        screen = self.wait_until(lambda s: s.at(*self.cell(0, 3)) == RED)
        self.assertEqual(screen.at(*self.cell(0, 3)), RED)

    def test_hint_bars_show_the_engines_values(self):
        moves = "121212"  # yellow to move wins at once in column 1
        expected = Engine().evaluate(moves, 3)
        self.assertEqual(expected.get(1), 1)
        self.start(moves)
        self.key("shift+slash")

        def shows_values(screen):
            return all(screen.at(*self.bar(c - 1)) == VALUE_COLOURS[v] for c, v in expected.items())

        screen = self.wait_until(shows_values)
        for column in range(1, 8):
            colour = screen.at(*self.bar(column - 1))
            if column in expected:
                self.assertEqual(colour, VALUE_COLOURS[expected[column]], column)
            else:
                self.assertIn(colour, (LIGHT_BLUE, BLUE), column)

    def test_quitting_while_the_engine_searches_is_quick(self):
        # The hints' evaluation of this position searches for tens of seconds, most of it after
        # the seven values are shown (the replies one move ahead), so the work shows in the
        # processor time the game spends, not on the screen.
        self.start(LONG_SEARCH_POSITION)
        idle = self.cpu_seconds()
        self.key("shift+slash")
        deadline = time.monotonic() + 20
        while self.cpu_seconds() - idle < 1.0:
            self.assertLess(time.monotonic(), deadline, "the engine is at work")
            time.sleep(0.1)
        # The search lasts far longer than this; a quit that waited for it would miss it.
        self.quit_within(3.0, "alt+F4")

    def test_quitting_while_values_are_evaluated_ends_cleanly_every_time(self):
        # The engine's worker, stopped by the quit, posts a last event that wakes the main loop
        # through the window: sent to a window already destroyed it was an X error (BadWindow)
        # that ended the game with status 1, about one quit in seven.
        for _ in range(12):
            self.start(LONG_SEARCH_POSITION)
            self.key("shift+slash")
            self.wait_until(lambda s: any(s.at(*self.bar(c)) == LIGHT_BLUE for c in range(7)))
            self.quit_within(10.0, "alt+F4")


class WithoutEngineTest(PlayUnderX):
    def test_two_people_play_and_quitting_does_not_wait(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        program = shutil.copy(TAVIK, folder)
        self.start(program=program)
        self.key("4")
        self.wait_until(lambda s: s.at(*self.cell(3, 0)) == YELLOW)
        self.key("F2", "5")  # two people: red follows
        screen = self.wait_until(lambda s: s.at(*self.cell(4, 0)) == RED)
        self.assertEqual(screen.at(*self.cell(3, 0)), YELLOW)
        self.assertEqual(screen.at(*self.cell(4, 0)), RED)
        self.quit_within(3.0)


if __name__ == "__main__":
    strict_unittest.main()
