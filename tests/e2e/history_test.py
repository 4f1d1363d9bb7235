# SPDX-License-Identifier: GPL-3.0-or-later
"""The history end to end: the real program in tmux, a saved problem played
as a round from Lectura, the round kept in Historial.dbf and shown on the
screen Historial, and the tally of the next run going on from it."""

import datetime
import struct
import time
import unittest

import program_test as base
from program_test import pc
from tmux_harness import Terminal

PACE = 0.2
LETTERS = "CAÑONESTR"


def problems_table(*problems):
    """A problems table of these problems, as the format lays it out."""
    header = struct.pack("<BBBBIHH20x", 3, 127, 1, 4, len(problems), 65, 10)
    field = b"PROBLEMA" + b"\0" * 3 + b"C" + b"\0" * 4 + bytes([9, 0]) + b"\0" * 14
    records = b"".join(b" " + p.encode("cp437") for p in problems)
    return header + field + b"\x0d" + records


def history_rounds(path):
    """The records of a history: (date, kind, problem, answer, points, best)."""
    data = open(path, "rb").read()
    count, header_length, record_length = struct.unpack_from("<IHH", data, 4)
    fields = []
    at = 32
    while data[at] != 0x0D:
        fields.append(data[at + 16])
        at += 32
    rounds = []
    for r in range(count):
        record = data[header_length + r * record_length:header_length + (r + 1) * record_length]
        values, offset = [], 1
        for length in fields:
            values.append(record[offset:offset + length].decode("cp437").strip())
            offset += length
        rounds.append(tuple(values))
    return rounds


@unittest.skipUnless(base.PROGRAM and base.DICT_TOOL, "QUENADOR_E2E_PROGRAM and QUENADOR_E2E_DICT name the programs")
class HistoryTest(unittest.TestCase):
    def setUp(self):
        self.term = Terminal(80, 25)
        self.addCleanup(self.term.close)
        self.game = base.Game(self.term)

    def play_saved_problem(self, word):
        """From the submenu: Lectura, P, the word, and the judgement; leaves
        the result screen."""
        g = self.game
        g.text("l")
        g.wait_row(23, "ENTER: comienza la búsqueda. P: práctica con reloj. ESC: anula.")
        g.wait_row(13, "Número de problema: 1", 25)
        time.sleep(PACE)
        g.text("p")
        g.wait_row(9, "Tiempo", 37)
        self.assertEqual(base.problem_letters(g.rows()), LETTERS)
        g.text(word)
        g.wait_row(18, "Tu palabra: " + word, 29)
        g.keys("Enter")
        g.wait_row(9, "Resultado de la ronda", 29)
        return g.rows()

    def test_a_saved_problem_played_goes_to_the_history_and_the_next_run_counts_it(self):
        g = self.game
        g.write("Quenador.cnf", "Reloj 60\nGrabar Automática\n")
        with open(g.file("Quenador.dbf"), "wb") as f:
            f.write(problems_table(LETTERS))
        g.start_at_menu()
        g.open_search()
        rows = self.play_saved_problem("cañones")
        self.assertEqual(rows[15][8:23], "Puntos: 7 de 8.")
        self.assertEqual(rows[17][8:64].rstrip(), "Rondas: 1. Tus puntos: 7 de 8.")
        g.keys("Space")
        g.wait_row(8, "Resultado de la búsqueda", 29)
        time.sleep(PACE)
        g.keys("Enter")
        # No question and no save: the problem is the table's already.
        g.wait_row(7, " Lectura de problema ", 27)
        self.assertEqual(g.rows()[22].strip(), "Elige una de las opciones")

        g.text("h")
        g.wait_row(5, "Historial: últimas rondas", 5)
        today = datetime.date.today()
        day = today.strftime("%d/%m/%Y")
        rows = g.rows()
        self.assertEqual(rows[4][2:78], "╔" + "═" * 74 + "╗")
        self.assertEqual(rows[21][2:78], "╚" + "═" * 74 + "╝")
        self.assertEqual(rows[5][62:75], "Página 1 de 1")
        self.assertEqual(rows[6][5:77].rstrip(), "Letras: 1 ronda. 7 de 8 puntos (88 %). Media: 7,0 puntos.")
        self.assertEqual(rows[7][5:29], "Cifras: ninguna ronda.  ")
        self.assertEqual(rows[8][5:60].rstrip(), "Palabra más larga: cañones, 7 letras, el %s." % day)
        self.assertEqual(rows[9][3:77], "─" * 74)
        self.assertEqual(rows[11][5:75], "%s  Letras  %-22s  %-17s   %6s" % (day, LETTERS, "cañones", "7 de 8"))
        self.assertEqual(rows[22].rstrip(), "RE PAG: página anterior. AV PAG: siguiente. INICIO: primera. FIN: última.")
        self.assertEqual(rows[23].rstrip(), "D: rondas de cada día. ENTER, ESC: vuelve.")
        self.assertEqual(g.style(5, 5).fg, pc(10), "the title is bright green")
        self.assertEqual(g.style(6, 5).fg, pc(2), "the label is green")
        self.assertEqual(g.style(11, 5).fg, pc(7), "the round is light grey")
        self.assertEqual(g.style(22, 0).bg, pc(2), "the key help is on green")
        time.sleep(PACE)
        g.text("d")
        g.wait_row(5, "Historial: rondas de cada día", 5)
        weekday = ["lunes", "martes", "miércoles", "jueves", "viernes", "sábado", "domingo"][today.weekday()]
        self.assertEqual(g.rows()[11][5:5 + len(weekday) + 11], "%s %s" % (weekday, day))
        self.assertEqual(g.rows()[11][26:68], "      1" + "        7" + "         8" + "    88 %" + "     7,0")
        time.sleep(PACE)
        g.keys("Escape")
        g.wait_row(10, " Historial ", 27)
        self.assertEqual(g.style(10, 29).bg, pc(7), "the submenu stands on Historial, after Cifras")
        g.keys("Escape")
        g.wait_bar(3)
        self.assertEqual(g.quit(), 0)

        self.assertEqual(history_rounds(g.file("Historial.dbf")),
                         [(today.strftime("%Y%m%d"), "LETRAS", LETTERS, "cañones", "7", "8")])
        with open(g.file("Quenador.dbf"), "rb") as f:
            self.assertEqual(f.read(), problems_table(LETTERS), "the problem was not saved again")

        # The next run's tally starts from the history.
        g.start_at_menu()
        g.open_search()
        rows = self.play_saved_problem("cartones")
        self.assertEqual(rows[17][8:64].rstrip(), "Rondas: 2. Tus puntos: 15 de 16.")
        g.keys("Space")
        g.wait_row(8, "Resultado de la búsqueda", 29)
        time.sleep(PACE)
        g.keys("Enter")
        g.wait_row(7, " Lectura de problema ", 27)
        g.keys("Escape")
        g.wait_bar(3)
        self.assertEqual(g.quit(), 0)
        self.assertEqual(len(history_rounds(g.file("Historial.dbf"))), 2)

    def test_the_numbers_submenu_opens_the_history(self):
        g = self.game
        g.start_at_menu()
        g.open_search()
        g.text("c")
        g.wait_row(5, " Introducción   ", 27)  # not the letters submenu's " Introducción de problema"
        rows = g.rows()
        self.assertEqual(rows[9][27:41], " Historial    ")
        self.assertEqual(rows[10][25:55], "└" + "─" * 28 + "┘")
        self.assertEqual(g.style(9, 28).fg, pc(10), "H is its hot key")
        time.sleep(PACE)
        g.text("h")
        g.wait_row(5, "Historial: últimas rondas", 5)
        self.assertEqual(g.rows()[7][5:29], "Cifras: ninguna ronda.  ")
        time.sleep(PACE)
        g.keys("Escape")
        g.wait_row(9, " Historial ", 27)
        self.assertEqual(g.style(9, 29).bg, pc(7), "the submenu stands on Historial")
        g.keys("Escape")
        g.wait_row(9, " Cifras ", 27)
        g.keys("Escape")
        g.wait_bar(3)
        self.assertEqual(g.quit(), 0)


if __name__ == "__main__":
    unittest.main()
