# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the id of every test case of the given test scripts, one a line,
for CMake to make a CTest test of each."""

import os
import sys
import unittest


def cases(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from cases(item)
        else:
            yield item.id()


sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
for script in sys.argv[1:]:
    module = os.path.splitext(os.path.basename(script))[0]
    for case in cases(unittest.defaultTestLoader.loadTestsFromName(module)):
        print(case)
