"""Without a display the program ends with status 1 and says why in one line."""

import os
import subprocess
import sys
import tempfile
import unittest
import strict_unittest

TAVIK = sys.argv.pop(1)


class NoDisplayTest(unittest.TestCase):
    def test_status_one_and_a_reason(self):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        with tempfile.TemporaryDirectory() as runtime:
            # As in a login session without a display; the Wayland probe then stays quiet.
            env["XDG_RUNTIME_DIR"] = runtime
            result = subprocess.run([TAVIK], env=env, capture_output=True, text=True,
                                    timeout=20)
        self.assertEqual(result.returncode, 1)
        # The reason comes first; the engine, whose first request is stopped on the way out,
        # may add a line of its own.
        lines = result.stderr.splitlines()
        self.assertTrue(lines, result.stderr)
        self.assertIn("display", lines[0])


if __name__ == "__main__":
    strict_unittest.main()
