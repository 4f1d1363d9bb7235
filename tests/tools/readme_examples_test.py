# SPDX-License-Identifier: GPL-3.0-or-later
"""The README shows what the programs print: tools/readme-examples --check
passes on it with this build's programs and tables. On README files of the
test's own, the tool finds a result screen or an output that differs, or a
command that fails, says so and how to mend it, and rewrites them right."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("QUENADOR_SOURCE_DIR", "")
BUILD = os.environ.get("QUENADOR_BUILD_DIR", "")


def readme_examples(*args):
    return subprocess.run([sys.executable, os.path.join(SOURCE, "tools", "readme-examples"), "--build", BUILD]
                          + list(args), capture_output=True, text=True, stdin=subprocess.DEVNULL)


def solved(problem):
    run = subprocess.run([os.path.join(BUILD, "tools", "quenador-solve", "quenador-solve"), problem],
                         capture_output=True, text=True, check=True, env={"PATH": os.environ["PATH"]})
    return run.stdout.rstrip("\n").split("\n")


FIX = "run tools/readme-examples (after make) to rewrite them from the programs"

# A result screen whose word rows are wrong: one stale word and blanks.
SCREEN = """\
    ┌─────┬─────┬─────┬─────┬─────┬─────┬─────┬─────┬─────┐
    │  C  │  A  │  Ñ  │  O  │  N  │  E  │  R  │  A  │  S  │
    └─────┴─────┴─────┴─────┴─────┴─────┴─────┴─────┴─────┘
      ╔═══╗
      ║ Resultado de la búsqueda ║
      ║ Nueve letras │ Ocho letras  │ Siete letras │ Seis letras  │ Cinco letras ║
      ║              │              │              │              │              ║
""" + "      ║   irnos      │              │              │              │              ║\n" * 8


@unittest.skipUnless(SOURCE and BUILD, "run by CTest")
class ReadmeExamples(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="quenador-readme-test-")
        self.addCleanup(shutil.rmtree, self.dir, True)

    def readme(self, text):
        path = os.path.join(self.dir, "README.md")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def test_the_readme_shows_what_the_programs_print(self):
        run = readme_examples("--check", os.path.join(SOURCE, "README.md"))
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)

    def check_finds_and_rewrites(self, text, stale_line):
        """--check tells the stale line and changes nothing; a run without it
        rewrites the file, which --check then passes. The file rewritten."""
        path = self.readme(text)
        run = readme_examples("--check", path)
        self.assertEqual(run.returncode, 1)
        self.assertIn(FIX, run.stderr)
        self.assertIn("\n-" + stale_line + "\n", run.stdout)
        with open(path, encoding="utf-8") as f:
            self.assertEqual(f.read(), text, "--check changes nothing")
        self.assertEqual(readme_examples(path).returncode, 0)
        self.assertEqual(readme_examples("--check", path).returncode, 0)
        with open(path, encoding="utf-8") as f:
            return f.read()

    def test_a_stale_output_is_found_and_rewritten(self):
        text = "Text.\n\n    $ quenador-solve cañoneras\n    CAÑONERAS\n    9: irnos\n\nMore.\n"
        lines = ["$ quenador-solve cañoneras"] + solved("CAÑONERAS")
        self.assertEqual(self.check_finds_and_rewrites(text, "    9: irnos"),
                         "Text.\n\n" + "".join("    %s\n" % l if l else "\n" for l in lines) + "\nMore.\n")

    def test_a_stale_result_screen_is_found_and_rewritten(self):
        rows = self.check_finds_and_rewrites("Screen:\n\n" + SCREEN + "\nMore.\n", SCREEN.split("\n")[7]).split("\n")
        words = [line.split(" ")[1:] for line in solved("CAÑONERAS")[1:6]]
        first = next(i for i, r in enumerate(rows) if "Nueve letras" in r) + 2
        for k in range(8):
            for c, col in enumerate((6, 21, 36, 51, 66)):
                # A length without words shows Ninguna in its first row.
                want = words[c][k] if k < len(words[c]) else "Ninguna" if k == 0 and not words[c] else ""
                self.assertEqual(rows[first + k][4 + col:4 + col + 9].rstrip(), want, (k, c))
        self.assertEqual(rows[first + 8:], ["", "More.", ""])

    def test_a_failing_command_is_told(self):
        path = self.readme("    $ quenador-solve ñandúesxy\n    ÑANDÚESXY\n")
        run = readme_examples("--check", path)
        self.assertEqual(run.returncode, 1)
        self.assertIn("the example 'quenador-solve ñandúesxy' ended with status 2", run.stderr)
        self.assertIn("no es un problema de nueve letras", run.stderr)


if __name__ == "__main__":
    unittest.main()
