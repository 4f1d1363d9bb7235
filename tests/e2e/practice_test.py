# SPDX-License-Identifier: GPL-3.0-or-later
"""A practice round end to end: the real program in tmux, played as a person
plays it, the window resized while the clock runs, and its judgement held
to what quenador-solve --check says of the same word and letters."""

import os
import re
import subprocess
import time
import unittest

import program_test as base
from tmux_harness import Terminal

SOLVE_TOOL = os.environ.get("QUENADOR_E2E_SOLVE", "")

# A person's pace between two keys.
PACE = 0.25


@unittest.skipUnless(base.PROGRAM and base.DICT_TOOL and SOLVE_TOOL,
                     "QUENADOR_E2E_PROGRAM, QUENADOR_E2E_DICT and QUENADOR_E2E_SOLVE name the programs")
class PracticeTest(unittest.TestCase):
    def setUp(self):
        self.term = Terminal(80, 25)
        self.addCleanup(self.term.close)
        self.game = base.Game(self.term)

    def seconds_left(self):
        """The countdown's large digits read back: each digit is four
        columns of full blocks, one blank column between two."""
        rows = [r[29:51] for r in self.game.rows()[10:15]]
        font = {
            ("████", "█  █", "█  █", "█  █", "████"): "0", (" ██ ", "  █ ", "  █ ", "  █ ", " ███"): "1",
            ("████", "   █", "████", "█   ", "████"): "2", ("████", "   █", " ███", "   █", "████"): "3",
            ("█  █", "█  █", "████", "   █", "   █"): "4", ("████", "█   ", "████", "   █", "████"): "5",
            ("████", "█   ", "████", "█  █", "████"): "6", ("████", "   █", "   █", "   █", "   █"): "7",
            ("████", "█  █", "████", "█  █", "████"): "8", ("████", "█  █", "████", "   █", "████"): "9",
        }
        # The digits are centred in the box's 22 columns by their width.
        for digits in (1, 2, 3):
            left = (22 - (digits * 5 - 1)) // 2
            glyphs = [tuple(r[left + 5 * d:left + 5 * d + 4] for r in rows) for d in range(digits)]
            if all(glyph in font for glyph in glyphs):
                return int("".join(font[glyph] for glyph in glyphs))
        return None

    def test_a_round_typed_as_a_person_types_with_a_resize(self):
        g = self.game
        g.write("Quenador.cnf", "Reloj 10\nGrabar Automática\n")
        g.start_at_menu()
        g.open_search()
        g.text("p")
        g.wait_row(22, "Letra 1 de 9. V: vocal. C: consonante.")
        for n, key in enumerate("vcvc"):
            g.text(key)
            g.wait_row(22, "Letra %d de 9." % (n + 2))
            time.sleep(PACE)
        g.keys("Enter")
        g.wait_row(9, "Tiempo", 37)
        letters = base.problem_letters(g.rows())
        self.assertEqual(len(letters), 9)
        self.assertTrue(all(c in "AEIOU" for c in letters[0:3:2]), letters)
        self.assertTrue(all(c not in "AEIOU" for c in letters[1:4:2]), letters)
        vowels = sum(c in "AEIOU" for c in letters)
        self.assertTrue(3 <= vowels <= 5, letters)
        self.assertIn(self.seconds_left(), range(1, 11))

        # The first five letters as a word, typed key by key.
        word = letters[:5].lower()
        for ch in word:
            g.text(ch)
            time.sleep(PACE / 2)
        g.wait_row(18, "Tu palabra: " + word, 29)

        # Too small a window while the clock runs: the notice, and what is
        # typed then is dropped; back at its size, the clock goes on from
        # where it stood, three seconds later.
        before = self.seconds_left()
        self.term.resize(70, 20)
        self.term.wait_for_text("Agranda la ventana")
        g.text("zz")
        time.sleep(3)
        self.term.resize(80, 25)
        g.wait_row(9, "Tiempo", 37)
        self.assertEqual(g.rows()[18][29:29 + 12 + len(word)].rstrip(), "Tu palabra: " + word)
        self.assertIn(self.seconds_left(), (before, before - 1))

        # At zero the word is taken as it stands and judged as the tool
        # judges it.
        g.wait_row(9, "Resultado de la ronda", 29)
        check = subprocess.run([SOLVE_TOOL, "--dir", g.dir, "--check", word, letters], capture_output=True,
                               encoding="utf-8", stdin=subprocess.DEVNULL)
        reason, best, points = check.stdout.splitlines()
        def sentence(text):
            return (text[0].upper() + text[1:] if text[0].isascii() else text) + "."

        def box_line(row):
            return rows[row][8:73].rstrip()

        rows = g.rows()
        self.assertEqual(rows[22].rstrip(), sentence(reason))
        # In the box a reason too long for a row goes on on the next.
        self.assertEqual((box_line(11) + " " + box_line(12)).strip(), sentence(reason))
        self.assertEqual(box_line(14), sentence(best))
        self.assertEqual(box_line(15), sentence(points))
        got, best_points = map(int, re.match(r"puntos: (\d+) de (\d+)", points).groups())
        self.assertEqual(check.returncode, 0 if got > 0 else 1)

        g.keys("Space")
        g.wait_row(8, "Resultado de la búsqueda", 29)
        g.wait_row(22, "Rondas: 1. Tus puntos: %d de %d." % (got, best_points))
        self.assertEqual(g.rows()[23].rstrip(), "T: todas las palabras. ENTER, ESC: sigue.")
        time.sleep(PACE)
        g.text("t")
        g.wait_row(8, "Todas las palabras de estas letras:", 5)
        time.sleep(PACE)
        g.keys("Escape")
        g.wait_row(8, "Resultado de la búsqueda", 29)
        time.sleep(PACE)
        g.keys("Enter")
        # Saved as the recording mode says: the table is made first.
        g.wait_row(22, 'El fichero "Quenador.dbf" no existe. ¿Lo creo?')
        g.text("s")
        g.wait_row(8, " Práctica con reloj ", 27)
        with open(g.file("Quenador.dbf"), "rb") as f:
            records = f.read()
        self.assertTrue(records.endswith(b" " + letters.replace("Ñ", "\xa5").encode("latin-1")), records[-20:])
        g.keys("Escape")
        g.wait_bar(3)
        self.assertEqual(g.quit(), 0)

    def test_the_clock_stands_still_while_the_program_is_suspended(self):
        g = self.game
        g.write("Quenador.cnf", "Reloj 30\nGrabar Nunca\n")
        self.term.start_shell({"TERM": "tmux-256color"})
        self.term.type_line("cd %s && clear" % g.dir)
        self.term.wait_for(lambda t: t.screen()[0].startswith("E2E$"), "the cleared shell")
        self.term.type_line(base.PROGRAM)
        g.wait_bar(3)
        g.open_search()
        g.text("p")
        g.wait_row(22, "Letra 1 de 9. V: vocal. C: consonante.")
        # A seventh vowel is refused.
        for n in range(6):
            g.text("v")
            g.wait_row(22, "Letra %d de 9." % (n + 2))
        g.text("v")
        g.wait_row(22, "Letra 7 de 9. Ya hay seis vocales: C, una consonante.")
        g.keys("Enter")
        g.wait_row(9, "Tiempo", 37)
        letters = base.problem_letters(g.rows())
        self.assertEqual(sum(c in "AEIOU" for c in letters), 6, letters)
        g.text("ab")
        g.wait_row(18, "Tu palabra: ab", 29)

        # Suspended for three seconds at the shell: fg brings the round back
        # with the clock where it stood.
        before = self.seconds_left()
        g.keys("C-z")
        self.term.wait_for_text("Stopped")
        time.sleep(3)
        self.term.type_line("fg")
        g.wait_row(9, "Tiempo", 37)
        self.assertIn(self.seconds_left(), (before, before - 1))
        self.assertEqual(g.rows()[18][29:43], "Tu palabra: ab")

        # ESC asks; yes shows the answers, and nothing is counted.
        g.keys("Escape")
        g.wait_row(22, "¿Abandonas la ronda?")
        g.text("s")
        g.wait_row(8, "Resultado de la búsqueda", 29)
        g.wait_row(22, "Rondas: 0. Tus puntos: 0 de 0.")
        g.keys("Enter")
        g.wait_row(8, " Práctica con reloj ", 27)
        g.keys("Escape")
        g.wait_bar(3)
        g.keys("Escape")
        g.wait_row(22, base.QUIT)
        g.keys("Enter")
        self.term.wait_for(lambda t: t.display("#{alternate_on}") == "0", "the end of the program")
