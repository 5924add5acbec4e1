"""A private X server for end-to-end tests of the real program, with screenshots and the
board layout that the game computes for a window size."""

import math
import os
import subprocess
import tempfile
import time


class XSession:
    """Xvfb on a free display, 1920 x 1080 x 24, ended when the `with` block ends."""

    def __init__(self, width=1920, height=1080, server_args=()):
        self.size = (width, height)
        self.server_args = list(server_args)
        self.server = None
        self.env = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp",
             # Without -noreset the server resets when its last client leaves, and a program
             # that connects during the reset (the next test's game) finds no display.
             "-noreset", *self.server_args, *os.environ.get("TAVIK_XVFB_ARGS", "").split()],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as reader:
            number = reader.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        self.env["DISPLAY"] = ":" + number
        # The game's settings of this session only: the person's own stay untouched, and no
        # test starts with what another one chose.
        self.config = tempfile.TemporaryDirectory(prefix="tavik-config-")
        self.env["XDG_CONFIG_HOME"] = self.config.name
        # Likewise the scores.
        self.state = tempfile.TemporaryDirectory(prefix="tavik-state-")
        self.env["XDG_STATE_HOME"] = self.state.name
        # For sanitizer builds: system libraries' own leaks are not the program's.
        suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
        self.env.setdefault("LSAN_OPTIONS", "suppressions=" + suppressions)
        return self

    def __exit__(self, *exc):
        self.server.terminate()
        self.server.wait(timeout=10)
        self.config.cleanup()
        self.state.cleanup()

    def run(self, *args, timeout=10):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True,
                              timeout=timeout)

    def start(self, *args):
        return subprocess.Popen(list(args), env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)

    def windows(self, title):
        found = self.run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$")
        return found.stdout.split()

    def wait_for_window(self, title, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.windows(title)
            if found:
                return found[0]
            time.sleep(0.1)
        raise AssertionError(f"no window named {title!r} appeared")

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen."""
        out = self.run("xdotool", "getwindowgeometry", "--shell", window).stdout
        values = dict(line.split("=", 1) for line in out.split())
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def screenshot(self):
        """The whole screen as a Screen of RGB pixels."""
        ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env,
                             capture_output=True, timeout=20, check=True).stdout
        return Screen(ppm)


def wait_until(condition, timeout=10, step=0.05):
    """Asks `condition` until it holds or `timeout` seconds have passed; returns its last
    answer."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(step)


def handles_signal(pid, number):
    """Whether process `pid` has installed a handler for signal `number` (its SigCgt mask)."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("SigCgt:"):
                    return bool(int(line.split()[1], 16) >> (number - 1) & 1)
    except OSError:
        pass
    return False


def thread_stats(pid):
    """The fields after the name of each thread's stat line, by thread id (index 0 is field 3,
    the state)."""
    stats = {}
    try:
        tids = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return stats
    for tid in tids:
        try:
            with open(f"/proc/{pid}/task/{tid}/stat") as stat:
                stats[int(tid)] = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            pass  # the thread ended meanwhile
    return stats


def engine_at_work(pid):
    """Whether an engine request of the game is running: its worker lowers its own priority
    below the main thread's before it calls the engine, the engine's threads inherit that, and
    one of them has spent at least two clock ticks of processor time."""
    stats = thread_stats(pid)
    if pid not in stats:
        return False
    main_nice = int(stats[pid][16])
    return any(int(fields[16]) > main_nice and int(fields[11]) + int(fields[12]) >= 2
               for fields in stats.values())


class Screen:
    def __init__(self, ppm):
        fields = []
        pos = 0
        while len(fields) < 4:  # magic, width, height, maximum value
            while ppm[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not ppm[pos:pos + 1].isspace():
                pos += 1
            fields.append(ppm[start:pos])
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("unexpected screenshot format")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = ppm[pos + 1:]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])


def cell_centres(width, height):
    """Centre of the disc in each cell, keyed (column, row from the bottom), in window pixels:
    the game's layout formulas, evaluated independently."""
    unit = min(width, height) / 7.0
    x_offset = (width - height) * 0.5 if width > height else 0.0
    radius = unit * 3.0 / 7.0
    top = height - (unit * 6.0 + radius * 0.25)
    centre = math.trunc(unit * 0.5 - radius + radius)
    return {(c, 5 - i): (math.trunc(c * unit + x_offset) + centre,
                         math.trunc(i * unit + top) + centre)
            for c in range(7) for i in range(6)}


YELLOW = (255, 255, 0)
RED = (255, 0, 0)
CYAN = (0, 255, 255)
BLUE = (0, 0, 255)
BLACK = (0, 0, 0)
