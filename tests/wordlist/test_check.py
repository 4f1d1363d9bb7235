# SPDX-License-Identifier: GPL-3.0-or-later
"""derive-words --check: what it finds wrong in a word list."""

import io
import os
import tempfile
import unittest

from wordlist import check


def run_check(raw):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "words.txt")
        with open(path, "wb") as f:
            f.write(raw)
        out = io.StringIO()
        passed = check.check_list(path, out)
    return passed, out.getvalue()


class Check(unittest.TestCase):
    def test_each_fault_is_named(self):
        for name, raw, finding in [
            ("CR line ends", "casas\t3\r\nperro\t2\r\n", "CR bytes found"),
            ("no LF at the end", "casas\t3\nperro\t2", "last line lacks its LF"),
            ("not UTF-8", b"casas\t3\nca\xf1a\t2\n", "not UTF-8"),
            ("unsorted", "perro\t2\ncasas\t3\n", "not sorted or has duplicates"),
            ("a duplicate", "casas\t3\ncasas\t3\n", "not sorted or has duplicates"),
            ("a weight that is no number", "casas\t3\nperro\tdos\n", "lines are not word<TAB>weight"),
            ("some weights missing", "casas\t3\nperro\n", "some lines have a weight and others not"),
            ("a capital", "Casas\t3\n", "are not 5-9 lower-case Spanish letters"),
            ("too short", "casa\t3\n", "are not 5-9 lower-case Spanish letters"),
            ("a missing word", "casas\t3\n", "missing ataques"),
            ("a word that must not be there", "dámelo\t3\n", "holds dámelo"),
            ("too few words", "casas\t3\n", "1 words, expected"),
        ]:
            with self.subTest(name):
                passed, out = run_check(raw if isinstance(raw, bytes) else raw.encode())
                self.assertFalse(passed)
                self.assertIn(finding, out)

    def test_the_shipped_list_passes(self):
        path = os.path.join(os.environ.get("QUENADOR_REPO", "../.."), "data", "words.txt")
        out = io.StringIO()
        self.assertTrue(check.check_list(path, out), out.getvalue())


if __name__ == "__main__":
    unittest.main()
