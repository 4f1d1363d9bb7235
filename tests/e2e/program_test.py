# SPDX-License-Identifier: GPL-3.0-or-later
"""The quenador program end to end: the real binary in tmux, on a small
dictionary made with quenador-dict in a folder of its own."""

import os
import shlex
import subprocess
import time
import unittest

from tmux_harness import Terminal

PROGRAM = os.environ.get("QUENADOR_E2E_PROGRAM", "")
DICT_TOOL = os.environ.get("QUENADOR_E2E_DICT", "")

# A dictionary small enough to know every answer by heart.
WORDS = """cañón
cañones
caños
cartones
señora
cantos
notas
perros
casas
abcde
"""

TITLE = "Quenador   [ v 1.2 ]          Tramell, Febrero 1998"
BAR = " Salida               Explica               Búsqueda               Opciones "
ITEM_COLS = [2, 23, 45, 68]
BAR_HELP = "ENTER: acepta. ESC: anula. IZQUIERDA, DERECHA: mueve"
QUIT = "¿Quieres terminar el programa?"

# ANSI's colour number of each PC colour 0-7 (PC 1 is blue, ANSI 1 red);
# the bright forms add 8.
ANSI_OF_PC = [0, 4, 2, 6, 1, 5, 3, 7]


def pc(colour):
    return ("index", ANSI_OF_PC[colour & 7] + (colour & 8))


class Game:
    """A folder with the small dictionary, and the program started in it."""

    def __init__(self, term, word_list=WORDS):
        self.term = term
        self.dir = term.path("juego")
        os.mkdir(self.dir)
        words = os.path.join(self.dir, "palabras.txt")
        with open(words, "w", encoding="utf-8") as f:
            f.write(word_list)
        subprocess.run([DICT_TOOL, "--dir", self.dir, words], check=True, capture_output=True,
                       stdin=subprocess.DEVNULL)
        os.remove(words)

    def file(self, name):
        return os.path.join(self.dir, name)

    def start(self, *args):
        command = "cd %s && exec %s" % (shlex.quote(self.dir), " ".join(shlex.quote(a) for a in (PROGRAM,) + args))
        self.term.run(["sh", "-c", command], env={"TERM": "tmux-256color"}, unset=("COLORTERM",))

    def start_at_menu(self, *args):
        """Starts the program and waits for its main menu, on Búsqueda."""
        self.start(*args)
        self.wait_bar(3)

    def open_search(self):
        """Búsqueda from the main menu: its submenu, on the way chosen last."""
        self.keys("Enter")
        self.wait_row(5, " Introducción de problema ", 27)

    def open_picker(self):
        """From the main menu on Búsqueda: the letter picker, on the first tile."""
        self.open_search()
        self.keys("Enter")
        self.wait_row(5, "│  A  │  B  │", 13)

    def leave_picker(self):
        """Esc in the picker, and Esc in the submenu: the bar on Búsqueda."""
        self.keys("Escape")
        self.wait_row(5, " Introducción de problema ", 27)
        self.keys("Escape")
        self.wait_bar(3)

    def wait_options(self, sound, mode):
        """Waits until the options box shows these values, padded to the box."""
        self.wait_row(5, "│ %-15s %-15s│" % ("Sonido", sound), 46)
        self.wait_row(6, "│ %-15s %-15s│" % ("Grabación", mode), 46)

    def write(self, name, text):
        with open(self.file(name), "w", encoding="utf-8") as f:
            f.write(text)

    def answer_alert(self, message):
        """Waits for the alert at start-up, and the space bar ends it."""
        self.wait_row(22, message)
        self.keys("Space")
        self.wait_bar(3)

    def rows(self):
        return self.term.screen()

    def wait_row(self, row, text, col=0):
        """Waits until the row shows text from col on."""
        return self.term.wait_for(lambda t: t.screen()[row][col:col + len(text)] == text,
                                  "%r at row %d, column %d" % (text, row, col))

    def wait_bar(self, item):
        """Waits until the main menu runs and stands on item (1-4)."""
        def on(t):
            if t.screen()[23].rstrip() != BAR_HELP:
                return False
            cells = t.styled_screen()
            return all((cells[2][c][1].bg == pc(7)) == (i + 1 == item) for i, c in enumerate(ITEM_COLS))
        self.term.wait_for(on, "the bar on item %d" % item)

    def keys(self, *names):
        self.term.send_keys(*names)

    def text(self, s):
        self.term.send_text(s)

    def style(self, row, col):
        return self.term.styled_screen()[row][col][1]

    def quit(self):
        self.keys("Escape")
        self.wait_row(22, QUIT)
        self.keys("Enter")
        return self.term.wait_until_ended()


def problem_letters(rows):
    """The nine letters of the problem row, at columns 16, 22, ... 64."""
    return rows[5][16:65:6]


@unittest.skipUnless(PROGRAM and DICT_TOOL, "QUENADOR_E2E_PROGRAM and QUENADOR_E2E_DICT name the programs")
class ProgramTest(unittest.TestCase):
    def setUp(self):
        self.term = Terminal(80, 25)
        self.addCleanup(self.term.close)
        self.game = Game(self.term)

    def test_start_screen_then_quit_refused_then_confirmed(self):
        g = self.game
        g.start()
        g.wait_row(23, BAR_HELP)
        rows = g.rows()
        self.assertEqual(rows[0], " " * 14 + TITLE + " " * 15)
        self.assertEqual(rows[1], "┌" + "─" * 78 + "┐")
        self.assertEqual(rows[2], "│ " + BAR + " │")
        self.assertEqual(rows[3], "└" + "─" * 78 + "┘")
        for r in range(4, 22):
            self.assertEqual(rows[r], " " * 80, "row %d" % r)
        self.assertEqual(rows[22].rstrip(), "Elige una de las opciones")
        self.assertEqual(self.term.cursor()[2], False, "the menu hides the cursor")
        self.assertEqual(g.style(0, 14).fg, pc(4), "the title is red")
        self.assertEqual(g.style(2, 2).fg, pc(7))
        g.wait_bar(3)
        self.assertEqual(g.style(2, 46).fg, pc(10), "the hot key B is light green")
        self.assertEqual(g.style(22, 0).bg, pc(2), "the key help is on green")

        g.keys("Escape")
        g.wait_row(22, QUIT)
        self.assertEqual(g.rows()[23].rstrip(), "ENTER, s: Sí.  ESC, n: No")
        self.assertEqual(self.term.cursor(), (22, 31, True))
        g.text("n")
        g.wait_bar(1)
        g.keys("Enter")
        g.wait_row(22, QUIT)
        g.text("s")
        self.assertEqual(self.term.wait_until_ended(), 0)
        self.assertTrue(self.term.modes_restored())
        self.assertEqual(self.term.display("#{alternate_on}"), "0")
        self.assertNotIn("Quenador", "\n".join(g.rows()), "the screen is given back")

    def test_help_pages_in_turn_and_the_hot_key_r(self):
        g = self.game
        g.start_at_menu()
        g.text("e")
        g.wait_row(6, "Puedes pedir explicación sobre diferentes aspectos", 15)
        # The key that opens a page, its first and its last line, and the
        # item the menu then stands on.
        pages = [
            ("Enter", "Este programa resuelve la parte de las letras del", (11, "usar una vez."), 2),
            ("a", "Quenador es un programa libre, obra del proyecto Quenador", (19, "licencia GPL, versión 3 o posterior."), 4),
            ("r", "El programa está dirigido por menús. El principal es el",
             (20, "segundos del reloj de las letras y del de las cifras."), 3),
        ]
        for key, first, (last_row, last), next_item in pages:
            g.keys(key)
            g.wait_row(5, first, 10)
            rows = g.rows()
            self.assertEqual(rows[last_row][10:].rstrip(), last)
            self.assertEqual(rows[last_row + 1], " " * 80)
            self.assertEqual(rows[23].rstrip(), "Pulsa una tecla para continuar:")
            self.assertEqual(self.term.cursor(), (23, 32, True))
            g.keys("Space")
            g.wait_row(11, " Problema ", 34)
            self.assertEqual(g.style(10 + next_item, 34).bg, pc(7), "the menu moved on to item %d" % next_item)
        g.keys("Escape")
        g.wait_bar(2)
        for r in range(4, 22):
            self.assertEqual(g.rows()[r], " " * 80, "row %d" % r)
        self.assertEqual(g.quit(), 0)

    def test_typed_problem_saved_in_manual_mode_then_read_back_and_searched(self):
        g = self.game
        g.start_at_menu()
        g.open_search()
        g.keys("Enter")                   # typed in
        g.wait_row(5, "│  A  │  B  │", 13)
        g.text("cañonesrt")
        self.term.wait_for(lambda t: problem_letters(t.screen()) == "CAÑONESRT", "the typed letters")
        g.keys("Enter")
        g.wait_row(22, "Búsqueda concluida")
        result = g.rows()
        self.expect_result_screen(result)
        self.result_screen = result
        g.keys("Space")
        g.wait_row(22, "¿Quieres grabar este problema?")
        g.keys("Enter")
        g.wait_row(22, 'El fichero "Quenador.dbf" no existe. ¿Lo creo?')
        g.keys("Enter")
        g.wait_row(5, " Introducción de problema ", 27)
        self.expect_saved_table(g.file("Quenador.dbf"))

        g.text("l")                       # Lectura de problema
        g.wait_row(11, "Estado de la base de problemas", 25)
        rows = g.rows()
        self.assertEqual(rows[13][25:56].rstrip(), "Número de problema: 1")
        self.assertEqual(rows[14][25:56].rstrip(), "Total de problemas: 1")
        self.assertEqual(problem_letters(rows), "CAÑONESRT")
        g.keys("Enter")
        g.wait_row(22, "Búsqueda concluida")
        self.expect_result_screen(g.rows())
        g.keys("Space")
        # A problem read from the table is not saved again.
        g.wait_row(7, " Lectura de problema ", 27)
        self.assertEqual(g.style(7, 27).bg, pc(7), "the submenu stands on Lectura")
        g.keys("Escape")
        g.wait_bar(3)
        self.assertEqual(g.quit(), 0)
        with open(g.file("Quenador.dbf"), "rb") as f:
            self.assertEqual(f.read()[4:8], (1).to_bytes(4, "little"), "still one record")

    def expect_result_screen(self, rows):
        g = self.game
        self.assertEqual(rows[7][2:78], "╔" + "═" * 74 + "╗")
        self.assertEqual(rows[8][29:53], "Resultado de la búsqueda")
        headings = list("║" + " " * 74 + "║")
        for col, heading in ((4, "Nueve letras"), (19, "Ocho letras"), (34, "Siete letras"),
                             (49, "Seis letras"), (64, "Cinco letras")):
            headings[col - 2:col - 2 + len(heading)] = heading
        for col in (17, 32, 47, 62):
            headings[col - 2] = "│"
        self.assertEqual(rows[10][2:78], "".join(headings))
        columns = {6: ["Ninguna"], 21: ["cartones"], 36: ["cañones"], 51: ["cantos", "señora"],
                   66: ["cañón", "caños", "notas"]}
        for col, words in columns.items():
            shown = [rows[12 + k][col:col + 9].split(" ")[0] for k in range(8)]
            self.assertEqual(sorted(w for w in shown if w), sorted(words), "column %d" % col)
        self.assertEqual(rows[21][2:78], "╚" + "═" * 74 + "╝")
        self.assertEqual(g.style(12, 6).fg, pc(4), "Ninguna is red")
        self.assertEqual(g.style(12, 21).fg, pc(7), "words are light grey")
        self.assertEqual(g.style(8, 29).fg, pc(10), "the title is bright green")

    def test_the_best_known_words_come_first(self):
        """From a list with weights, each column shows its words the best
        known first, from any keys: notas and santo share their letters."""
        self.term.close()
        self.term = Terminal(80, 25)
        self.addCleanup(self.term.close)
        g = self.game = Game(self.term, "cañón\t5\ncaños\t50\nnotas\t500\nsanto\t300\n"
                                        "cantos\t1\nseñora\t9\ncañones\t3\n")
        g.start_at_menu()
        g.open_search()
        g.keys("Enter")
        g.wait_row(5, "│  A  │  B  │", 13)
        g.text("cañonesrt")
        self.term.wait_for(lambda t: problem_letters(t.screen()) == "CAÑONESRT", "the typed letters")
        g.keys("Enter")
        g.wait_row(22, "Búsqueda concluida")
        rows = g.rows()
        columns = {6: ["Ninguna"], 21: ["Ninguna"], 36: ["cañones"], 51: ["señora", "cantos"],
                   66: ["notas", "santo", "caños", "cañón"]}
        for col, words in columns.items():
            shown = [rows[12 + k][col:col + 9].rstrip() for k in range(9)]
            self.assertEqual(shown, words + [""] * (9 - len(words)), "column %d" % col)
            self.assertEqual(g.style(12, col).fg, pc(4) if words == ["Ninguna"] else pc(7), "column %d" % col)
        g.keys("Space")
        g.wait_row(22, "¿Quieres grabar este problema?")
        g.keys("Escape")
        g.wait_row(5, " Introducción de problema ", 27)
        g.keys("Escape")
        g.wait_bar(3)
        self.assertEqual(g.quit(), 0)

    def expect_saved_table(self, path):
        with open(path, "rb") as f:
            data = f.read()
        self.assertEqual(data[0], 0x03, "a dBASE III table")
        self.assertEqual(int.from_bytes(data[4:8], "little"), 1, "one record")
        self.assertEqual(int.from_bytes(data[8:10], "little"), 65, "header: 32 bytes, one field, the end mark")
        self.assertEqual(int.from_bytes(data[10:12], "little"), 10, "record: the flag and nine letters")
        self.assertEqual(data[32:43], b"PROBLEMA\0\0\0")
        self.assertEqual(data[43:44], b"C")
        self.assertEqual(data[48], 9)
        self.assertEqual(data[64], 0x0D)
        self.assertEqual(data[65:], b" CA\xa5ONESRT", "the problem in code page 437, Ñ as 0xA5, nothing after")

    def test_generated_problem_declined(self):
        g = self.game
        g.start_at_menu()
        g.open_search()
        g.text("g")
        g.wait_row(22, "¿Quieres analizar este problema?")
        letters = problem_letters(g.rows())
        self.assertEqual(len(letters), 9)
        for ch in letters:
            self.assertIn(ch, "ABCDEFGHIJKLMNÑOPQRSTUVWXYZ")
        g.text("n")
        g.wait_row(6, " Generación de problema ", 27)
        self.assertEqual(g.style(6, 27).bg, pc(7), "the submenu stands on Generación")
        # Below the submenu's box, rows 4 to 11, the work area is blank.
        for r in range(12, 22):
            self.assertEqual(g.rows()[r], " " * 80, "row %d" % r)
        self.assertFalse(os.path.exists(g.file("Quenador.dbf")))
        g.keys("Escape")
        g.wait_bar(3)
        self.assertEqual(g.quit(), 0)

    def test_options_changed_and_shown(self):
        g = self.game
        g.start_at_menu()
        g.text("o")
        g.wait_options("Apagado", "Manual")
        self.assertEqual(g.style(5, 64).fg, pc(2), "the values are green")
        g.keys("Enter")
        g.wait_options("Encendido", "Manual")
        g.text("g")
        g.wait_row(15, "Elige el modo de grabación", 27)
        self.assertEqual(g.style(19, 33).bg, pc(7), "the menu opens on Manual")
        g.text("a")
        g.wait_options("Encendido", "Automática")
        g.text("g")
        g.wait_row(15, "Elige el modo de grabación", 27)
        g.text("n")
        g.wait_options("Encendido", "Nunca")
        g.text("f")
        g.wait_row(15, "Elige el nuevo fichero de problemas:", 21)
        self.assertEqual(g.rows()[17][21:57], "Quenador.dbf" + " " * 24)
        self.assertEqual(g.style(17, 21).bg, pc(4), "the field is red")
        self.assertEqual(self.term.cursor(), (17, 21, True))
        g.keys("F5")
        g.text("Otros")
        g.keys("Enter")
        g.wait_row(17, " " * 80)
        g.keys("Escape")
        g.wait_bar(4)
        # The options hold for the rest of the run.
        g.keys("Enter")
        g.wait_options("Encendido", "Nunca")
        g.text("f")
        g.wait_row(17, "Otros" + " " * 31, 21)
        g.keys("Escape", "Escape")
        g.wait_bar(4)
        self.assertEqual(g.quit(), 0)

    def test_the_rules_the_order_and_the_clocks_in_the_options(self):
        g = self.game
        g.write("Quenador.cnf", "Reglas Actuales\nRelojCifras 0\nReloj 5\n")
        g.start()
        g.answer_alert("Reloj: 5 no está entre 10 y 300 (línea 3)")
        g.text("o")
        g.wait_options("Apagado", "Manual")
        rows = g.rows()
        for row, item, value in ((7, "Fichero", ""), (8, "Reglas", "Actuales"), (9, "Orden", "Conocidas"),
                                 (10, "Reloj letras", "30 s"), (11, "Reloj cifras", "Sin reloj")):
            self.assertEqual(rows[row][46:80], "│ %-15s %-15s│" % (item, value))
        self.assertEqual(rows[12][46:80], "└" + "─" * 32 + "┘")
        g.text("r")
        g.wait_row(8, "│ Reglas          Clásicas", 46)
        g.text("o")
        g.wait_row(9, "│ Orden           Claves   ", 46)
        g.text("l")
        g.wait_row(15, "Segundos del reloj de las letras:", 21)
        self.assertEqual(self.term.cursor(), (17, 21, True))
        g.keys("F5")
        g.text("7x")
        g.keys("Enter")
        g.wait_row(22, "7 no está entre 10 y 300; 0 es jugar sin reloj.")
        g.keys("BSpace")
        g.text("90")
        g.keys("Enter")
        g.wait_row(10, "│ Reloj letras    90 s     ", 46)
        self.assertEqual(g.rows()[15], " " * 80)
        g.keys("Escape")
        g.wait_bar(4)
        self.assertEqual(g.quit(), 0)

    def test_configuration_with_an_error_line(self):
        g = self.game
        g.write("Quenador.cnf", "* Configuración\nSonido Sí\nColor Rojo   // no existe\nGrabar Automática\n")
        g.start()
        alert = "Opción no reconocida en la línea 3 del fichero Quenador.cnf"
        g.wait_row(22, alert)
        self.assertEqual(g.rows()[23].rstrip(), "Pulsa ESPACIO para continuar:")
        self.assertEqual(g.style(22, 0).bg, pc(4), "the alert is red")
        self.assertEqual(g.style(23, 79).bg, pc(4), "the whole status area is red")
        g.keys("Enter")  # only the space bar goes on
        g.answer_alert(alert)
        g.text("o")
        g.wait_options("Encendido", "Automática")
        g.keys("Escape")
        g.wait_bar(4)
        self.assertEqual(g.quit(), 0)

    def test_a_named_configuration_file(self):
        g = self.game
        g.write("mio.cnf", "Fichero Problemas\nmal\n")
        g.write("otro.cnf", "Grabar Nunca\n")
        g.start("mio.cnf", "otro.cnf")
        g.answer_alert("Opción no reconocida en la línea 2 del fichero mio.cnf")
        g.text("o")
        g.wait_options("Apagado", "Manual")  # the second argument is not read
        g.text("f")
        g.wait_row(17, "Problemas.dbf ", 21)
        g.keys("Escape", "Escape")
        g.wait_bar(4)
        self.assertEqual(g.quit(), 0)

    def test_alt_keys_are_refused_keys_not_esc_and_a_key(self):
        g = self.game
        g.start_at_menu()
        # Alt+S and Alt+Enter at the main menu: were they Esc and then s or
        # Enter, the quit question would open and be answered yes. After each
        # an arrow shows that the menu read on, the question never opened.
        for alt, arrow, item in (("M-s", "Right", 4), ("M-Enter", "Left", 3), ("M-S", "Left", 2)):
            with self.subTest(alt):
                self.term.send_together(alt)
                g.keys(arrow)
                g.wait_bar(item)
                self.assertIsNone(self.term.ended())
                self.assertNotIn(QUIT, "\n".join(g.rows()))
        g.keys("Right")
        g.wait_bar(3)
        # Alt+E in the letter picker keeps the letters typed.
        g.open_picker()
        g.text("ca")
        self.term.wait_for(lambda t: problem_letters(t.screen()) == "CACDEFGHI", "the typed letters")
        self.term.send_together("M-e")
        g.text("ñ")
        self.term.wait_for(lambda t: problem_letters(t.screen()) == "CAÑDEFGHI", "the letters kept")
        g.leave_picker()
        self.assertEqual(g.quit(), 0)

    def test_keys_typed_while_the_window_is_too_small_are_dropped(self):
        g = self.game
        notice = "Agranda la ventana: Quenador necesita 80 x 25"

        def blind(*typing):
            """Types while only the notice shows, then gives the window back."""
            self.term.resize(60, 20)
            self.term.wait_for_text(notice)
            for kind, what in typing:
                if kind == "text":
                    g.text(what)
                else:
                    g.keys(what)
            time.sleep(0.3)  # time enough to take them, were they taken
            self.term.resize(80, 25)
            self.term.wait_for_text("Tramell")

        g.start_at_menu()
        # Esc s at the main menu would quit; Ctrl-C is no signal here either.
        blind(("key", "Escape"), ("text", "s"), ("key", "C-c"), ("key", "Enter"))
        g.keys("Right")
        g.wait_bar(4)
        self.assertIsNone(self.term.ended())
        self.assertNotIn(QUIT, "\n".join(g.rows()))
        # In the file-name editor: a and b typed blind are not in the name.
        g.keys("Enter")
        g.wait_options("Apagado", "Manual")
        g.text("f")
        g.wait_row(17, "Quenador.dbf ", 21)
        blind(("text", "ab"))
        g.text("X")
        g.wait_row(17, "XQuenador.dbf ", 21)
        g.keys("Escape")
        g.wait_row(17, " " * 80)
        g.keys("Escape")
        g.wait_bar(4)
        # In the letter picker z z Enter typed blind start no search.
        g.keys("Left")
        g.wait_bar(3)
        g.open_picker()
        blind(("text", "zz"), ("key", "Enter"))
        g.text("x")
        self.term.wait_for(lambda t: problem_letters(t.screen()) == "XBCDEFGHI", "x in the first tile")
        self.assertNotIn("Resultado de la búsqueda", "\n".join(g.rows()))
        g.leave_picker()
        self.assertEqual(g.quit(), 0)

    def test_help_and_version_leave_the_screen_alone(self):
        for arg, first in (("--help", "Uso: quenador [FICHERO]"), ("--version", "quenador 1.2")):
            with self.subTest(arg):
                term = Terminal(80, 25)
                self.addCleanup(term.close)
                game = Game(term)
                game.start(arg)
                self.assertEqual(term.wait_until_ended(), 0)
                self.assertIn(first, "\n".join(term.screen()))
                self.assertTrue(term.modes_restored())


if __name__ == "__main__":
    unittest.main()
