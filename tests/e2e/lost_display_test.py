"""The X server goes away under the running game (killed at once, or ended in order): the game
ends with status 1 and one line on standard error, also while the engine is evaluating.

usage: lost_display_test.py TAVIK"""

import signal
import sys
import unittest

from x_session import XSession
import strict_unittest

TAVIK = sys.argv.pop(1)


class LostDisplayTest(unittest.TestCase):
    def test_game_ends_with_one_line_and_status_1(self):
        for how in (signal.SIGKILL, signal.SIGTERM):
            for keys in ((), ("shift+slash",)):  # idle, or the engine evaluating every column
                with self.subTest(how=how.name, keys=keys):
                    x = XSession().__enter__()
                    game = x.start(TAVIK, "4453")
                    try:
                        window = x.wait_for_window("Tavik")
                        x.run("xdotool", "windowfocus", "--sync", window)
                        if keys:
                            x.run("xdotool", "key", *keys)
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
