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
            ("CR line ends", "casas\t3\tplural\r\nperro\t2\tlema\r\n", "CR bytes found"),
            ("no LF at the end", "casas\t3\tplural\nperro\t2\tlema", "last line lacks its LF"),
            ("not UTF-8", b"casas\t3\tplural\nca\xf1a\t2\tlema\n", "not UTF-8"),
            ("unsorted", "perro\t2\tlema\ncasas\t3\tplural\n", "not sorted or has duplicates"),
            ("a duplicate", "casas\t3\tplural\ncasas\t3\tplural\n", "not sorted or has duplicates"),
            ("a weight that is no number", "casas\t3\tplural\nperro\tdos\tlema\n",
             "lines are not word<TAB>weight<TAB>classes"),
            ("no classes", "casas\t3\tplural\nperro\t2\n", "lines are not word<TAB>weight<TAB>classes"),
            ("an empty class column", "casas\t3\t\n", "words have no classes"),
            ("an unknown class", "casas\t3\tplurales\n", "words have no classes, unknown ones"),
            ("a verb's class that names no infinitive", "casas\t3\tpersonal-casa\n", "unknown ones"),
            ("a class with a blank", "casas\t3\tplural, personal-casar\n", "unknown ones"),
            ("a class twice", "casas\t3\tplural,plural\n", "or one twice"),
            ("a capital", "Casas\t3\tplural\n", "are not 5-9 lower-case Spanish letters"),
            ("too short", "casa\t3\tlema\n", "are not 5-9 lower-case Spanish letters"),
            ("a missing word", "casas\t3\tplural\n", "the current set lacks ataques"),
            ("a word missing from the classic set only", "cantando\t3\tplural\n",
             "the classic set lacks cantando"),
            ("a word that must not be there", "dámelo\t3\tlema\n", "the current set holds dámelo"),
            ("a plural in the classic set", "casas\t3\tlema\n", "the classic set holds casas"),
            ("a personal form in the classic set", "quedó\t3\tinfinitivo\n", "the classic set holds quedó"),
            ("a participle taken for a headword", "causado\t3\tlema,participio-ms\n", "causado is lema,participio-ms"),
            ("too few words", "casas\t3\tplural\n", "1 words in the current set, expected"),
            ("too few classic words", "casas\t3\tplural\n", "0 words in the classic set, expected"),
        ]:
            with self.subTest(name):
                passed, out = run_check(raw if isinstance(raw, bytes) else raw.encode())
                self.assertFalse(passed)
                self.assertIn(finding, out)

    def test_a_sound_line_has_no_finding(self):
        passed, out = run_check("canto\t30\tlema,personal-cantar\n".encode())
        self.assertNotIn("lines are not", out)
        self.assertNotIn("words have no classes", out)
        self.assertNotIn("not sorted", out)
        self.assertIn("ok   canto is lema,personal-cantar", out)

    def test_the_shipped_list_passes(self):
        path = os.path.join(os.environ.get("QUENADOR_REPO", "../.."), "data", "words.txt")
        out = io.StringIO()
        self.assertTrue(check.check_list(path, out), out.getvalue())


if __name__ == "__main__":
    unittest.main()
