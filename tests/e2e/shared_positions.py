"""The engine tests' named positions (tests/choice/long_search_position.h), read from the header
they are defined in, so that the end-to-end tests follow when one is replaced."""

import os
import re

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "choice",
                      "long_search_position.h")


def position(name):
    """The move string of the header's constant `name`, e.g. "kLongSearchPosition"."""
    with open(HEADER) as text:
        return re.search(name + r' = "([1-7]+)"', text.read()).group(1)
