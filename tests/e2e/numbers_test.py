# SPDX-License-Identifier: GPL-3.0-or-later
"""A numbers round end to end: the real program in tmux, played as a fan
plays it, the steps of the best solution typed with a correction on the
way, and its judgement held to what quenador-cifras --check says of the same
steps; then the problem saved in Cifras.dbf and read back through Lectura."""

import os
import subprocess
import time
import unittest

import program_test as base
from tmux_harness import Terminal

CIFRAS_TOOL = os.environ.get("QUENADOR_E2E_CIFRAS", "")

# A person's pace between two keys.
PACE = 0.2

FONT = {
    ("████", "█  █", "█  █", "█  █", "████"): "0", (" ██ ", "  █ ", "  █ ", "  █ ", " ███"): "1",
    ("████", "   █", "████", "█   ", "████"): "2", ("████", "   █", " ███", "   █", "████"): "3",
    ("█  █", "█  █", "████", "   █", "   █"): "4", ("████", "█   ", "████", "   █", "████"): "5",
    ("████", "█   ", "████", "█  █", "████"): "6", ("████", "   █", "   █", "   █", "   █"): "7",
    ("████", "█  █", "████", "█  █", "████"): "8", ("████", "█  █", "████", "   █", "████"): "9",
}


def large_number(rows, left, right):
    """The large digits on rows, centred between the columns left and right."""
    width = right - left + 1
    # The most digits first: a digit of a longer number may stand where a
    # shorter number's would.
    for digits in (3, 2, 1):
        start = left + (width - (digits * 5 - 1)) // 2
        glyphs = [tuple(r[start + 5 * d:start + 5 * d + 4] for r in rows) for d in range(digits)]
        if all(glyph in FONT for glyph in glyphs):
            return int("".join(FONT[glyph] for glyph in glyphs))
    return None


def tiles(row):
    """The six numbers of the tiles' row."""
    return [int(cell) for cell in row[16:65].split("│")[1:7]]


@unittest.skipUnless(base.PROGRAM and base.DICT_TOOL and CIFRAS_TOOL,
                     "QUENADOR_E2E_PROGRAM, QUENADOR_E2E_DICT and QUENADOR_E2E_CIFRAS name the programs")
class NumbersTest(unittest.TestCase):
    def setUp(self):
        self.term = Terminal(80, 25)
        self.addCleanup(self.term.close)
        self.game = base.Game(self.term)

    def test_a_round_played_judged_saved_and_read_back(self):
        g = self.game
        g.start_at_menu()
        g.open_search()
        g.text("c")
        g.wait_row(5, " Introducción   ", 27)  # not the letters submenu's " Introducción de problema"
        time.sleep(PACE)
        g.text("p")
        g.wait_row(22, "¿Cuántos números grandes (25, 50, 75, 100)? Pulsa de 0 a 4.")
        time.sleep(PACE)
        g.text("2")
        g.wait_row(8, "Tiempo", 56)
        rows = g.rows()
        numbers = tiles(rows[5])
        self.assertEqual(sorted(n for n in numbers if n > 10), sorted(n for n in numbers if n in (25, 50, 75, 100)))
        self.assertEqual(sum(n in (25, 50, 75, 100) for n in numbers), 2, numbers)
        target = large_number(rows[9:14], 1, 44)
        self.assertIn(target, range(101, 1000))
        self.assertIn(large_number(rows[9:14], 48, 69), range(1, 46))
        self.assertEqual(rows[21][5:].rstrip(), "Quedan: " + " ".join(map(str, numbers)))

        # The best solution as the tool gives it, typed a step a line.
        solved = subprocess.run([CIFRAS_TOOL] + [str(n) for n in numbers] + [str(target)], capture_output=True,
                                encoding="utf-8", stdin=subprocess.DEVNULL, check=True)
        steps = [line.split(" = ")[0].replace("×", "x").replace("÷", "/")
                 for line in solved.stdout.splitlines()[1:-1] if " = " in line]
        # A wrong first try, corrected with UP and F5 before the time is up.
        g.text("1 - 2")
        time.sleep(PACE)
        g.keys("Enter")
        g.wait_row(16, "= ?", 31)
        g.keys("Up")
        time.sleep(PACE)
        g.keys("F5")
        for n, step in enumerate(steps):
            for ch in step:
                g.text(ch)
                time.sleep(PACE / 4)
            g.keys("Enter")
            g.wait_row(16 + n, "= ", 31)
        # ENTER on the next, empty line gives them; the fifth step gives
        # them itself.
        if len(steps) < 5:
            time.sleep(PACE)
            g.keys("Enter")
        g.wait_row(8, "Resultado de la ronda", 29)

        check = subprocess.run([CIFRAS_TOOL, "--check", ", ".join(steps)] + [str(n) for n in numbers] + [str(target)],
                               capture_output=True, encoding="utf-8", stdin=subprocess.DEVNULL)
        reason, best, points = check.stdout.splitlines()

        def sentence(text):
            return text[0].upper() + text[1:] + "."

        rows = g.rows()
        self.assertEqual(rows[9][8:73].rstrip(), sentence(reason))
        self.assertEqual(rows[10][8:73].rstrip(), sentence(best))
        self.assertEqual(rows[11][8:73].rstrip(), sentence(points))
        self.assertIn(points, ("puntos: 10 de 10", "puntos: 7 de 7"))
        self.assertEqual(rows[12][8:73].rstrip(), "Rondas: 1. Tus puntos: %s de %s."
                         % tuple(points.split(": ")[1].split(" de ")))
        self.assertEqual(rows[22].rstrip(), sentence(reason))

        # The other solutions, paged.
        time.sleep(PACE)
        g.keys("PageDown")
        g.wait_row(15, "Solución 2 de ", 50)
        time.sleep(PACE)
        g.keys("Enter")
        # Saved as the recording mode says (Manual): Cifras.dbf is made.
        g.wait_row(22, "¿Quieres grabar este problema?")
        g.text("s")
        g.wait_row(7, " Práctica con reloj ", 27)
        with open(g.file("Cifras.dbf"), "rb") as f:
            table = f.read()
        record = " " + "".join("%3d" % n for n in numbers + [target])
        self.assertTrue(table.endswith(record.encode("ascii") + b"\x1a") or table.endswith(record.encode("ascii")),
                        table[-30:])

        # Lectura shows it, and solves it again.
        time.sleep(PACE)
        g.text("l")
        g.wait_row(9, "Estado de la base de cifras", 25)
        self.assertEqual(tiles(g.rows()[5]), numbers)
        self.assertEqual(large_number(g.rows()[15:20], 1, 78), target)
        time.sleep(PACE)
        g.keys("Enter")
        g.wait_row(22, "Búsqueda concluida.")
        time.sleep(PACE)
        g.keys("Escape")
        g.wait_row(8, " Lectura ", 27)
        g.keys("Escape")
        g.wait_row(9, " Cifras ", 27)
        g.keys("Escape")
        g.wait_bar(3)
        self.assertEqual(g.quit(), 0)


if __name__ == "__main__":
    unittest.main()
