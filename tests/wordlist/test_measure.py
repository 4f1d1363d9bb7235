# SPDX-License-Identifier: GPL-3.0-or-later
"""tools/measure-words on the shipped list and its hand-labelled samples."""

import os
import re
import subprocess
import sys
import tempfile
import unittest

REPO = os.environ.get("QUENADOR_REPO", os.path.join(os.path.dirname(__file__), "..", ".."))


class Measure(unittest.TestCase):
    def test_the_shipped_list_meets_its_goals(self):
        run = subprocess.run([sys.executable, os.path.join(REPO, "tools", "measure-words")],
                             capture_output=True, text=True, check=True)
        rejected = float(re.search(r"^rejected: ([0-9.]+)%", run.stdout, re.M).group(1))
        found = float(re.search(r"^found: ([0-9.]+)%", run.stdout, re.M).group(1))
        self.assertLessEqual(rejected, 1.0, run.stdout)
        self.assertGreaterEqual(found, 90.0, run.stdout)

    def test_each_rule_set_meets_its_goals(self):
        run = subprocess.run([sys.executable, os.path.join(REPO, "tools", "measure-words")],
                             capture_output=True, text=True, check=True)
        for rules in ("clásicas", "actuales"):
            with self.subTest(rules=rules):
                part = run.stdout.split(f"rules {rules}:", 1)[1].split("\nrules ", 1)[0]
                rejected = float(re.search(r"rejected: ([0-9.]+)%", part).group(1))
                frequent = float(re.search(r"frequent: .* in the set: ([0-9.]+)%", part).group(1))
                self.assertLessEqual(rejected, 1.0, part)
                self.assertGreaterEqual(frequent, 99.0, part)
                self.assertRegex(part, r"\n  second sample: \d+ in the set, \d+ rejected: ")
                for kind, share in re.findall(r"verbs: 500 most used verbs, (\S+): \d+ of \d+ \(([0-9.]+)%\)", part):
                    self.assertGreaterEqual(float(share), 99.0, f"{kind}\n{part}")
        classic = run.stdout.split("rules clásicas:", 1)[1]
        self.assertIn("no headword: 0 ", classic)

    def test_draw_screens_asks_the_solver_for_the_rules_given(self):
        with tempfile.TemporaryDirectory() as tmp:
            solver = os.path.join(tmp, "solver")
            with open(solver, "w", encoding="utf-8") as f:
                f.write(f"#!{sys.executable}\nimport sys\na = sys.argv[1:]\n"
                        "print('ABC'); print('5: ' + a[a.index('--dir') + 1] + ' ' + a[a.index('--reglas') + 1])\n")
            os.chmod(solver, 0o755)
            problems = os.path.join(tmp, "problems.txt")
            with open(problems, "w", encoding="utf-8") as f:
                f.write("# a comment\nABC\n")
            for given, rules in (([], "clasicas"), (["--reglas", "actuales"], "actuales")):
                with self.subTest(rules=rules):
                    run = subprocess.run([sys.executable, os.path.join(REPO, "tools", "measure-words"),
                                          "--draw-screens", problems, "--solver", solver, "--tables", "tablas"]
                                         + given, capture_output=True, text=True, check=True)
                    self.assertEqual(run.stdout, f"ABC\n5: tablas\t\n5: {rules}\t\n")


if __name__ == "__main__":
    unittest.main()
