"""The X server goes away under the running game (killed at once, or ended in order): the game
ends with status 1 and one line on standard error, also while the engine is evaluating.

usage: lost_display_test.py TAVIK"""

import signal
import sys
import unittest

from x_session import XSession, engine_at_work, wait_until
import shared_positions
import strict_unittest

TAVIK = sys.argv.pop(1)
# Its evaluation runs for minutes: the display goes while the engine is at work.
LONG_SEARCH_POSITION = shared_positions.position("kLongSearchPosition")


class LostDisplayTest(unittest.TestCase):
    def test_game_ends_with_one_line_and_status_1(self):
        for how in (signal.SIGKILL, signal.SIGTERM):
            for keys in ((), ("shift+slash",)):  # idle, or the engine evaluating every column
                with self.subTest(how=how.name, keys=keys):
                    x = XSession().__enter__()
                    game = x.start(TAVIK, LONG_SEARCH_POSITION)
                    try:
                        window = x.wait_for_window("Tavik")
                        x.run("xdotool", "windowfocus", "--sync", window)
                        if keys:
                            x.run("xdotool", "key", *keys)
                            # The display must go while the evaluation runs, not before.
                            self.assertTrue(wait_until(lambda: engine_at_work(game.pid), 20),
                                            "the evaluation did not start")
                        x.server.send_signal(how)
                        x.server.wait(timeout=10)
                        _, errors = game.communicate(timeout=10)
                    finally:
                        if game.poll() is None:
                            game.kill()
                            game.communicate()
                        x.__exit__(None, None, None)
                    self.assertEqual(game.returncode, 1, errors)
                    self.assertEqual(len(errors.splitlines()), 1, errors)
                    self.assertIn("display", errors)


if __name__ == "__main__":
    strict_unittest.main()
