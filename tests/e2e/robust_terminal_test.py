# SPDX-License-Identifier: GPL-3.0-or-later
"""The quenador program against hostile bytes and signals, end to end in
tmux: control bytes stored in a problem reach the terminal only as their
code page glyphs, and a signal from outside, whatever the program waits
for, gives the terminal back as it was."""

import os
import re
import signal
import time
import unittest

import program_test
from program_test import Game, problem_letters
from tmux_harness import Terminal

PROGRAM = program_test.PROGRAM
DICT_TOOL = program_test.DICT_TOOL

# A problem of nine bytes with Esc, BEL, the C1 CSI and NUL in it.
HOSTILE = b"\x1b\x07\x9b\x00ABCDE"
HOSTILE_GLYPHS = "←•¢ ABCDE"

# What the program writes: CSI sequences, ESC = and ESC >, text.
SEQUENCE = re.compile(rb"\x1b\[[0-9;?:<=>]*[ -/]*[@-~]|\x1b[=>]")


def problems_table(*problems):
    """A problems table as the program makes it, holding these 9-byte problems."""
    header = bytearray(32)
    header[0] = 0x03
    header[1:4] = bytes([98, 2, 14])
    header[4:8] = len(problems).to_bytes(4, "little")
    header[8:10] = (65).to_bytes(2, "little")
    header[10:12] = (10).to_bytes(2, "little")
    field = bytearray(32)
    field[0:8] = b"PROBLEMA"
    field[11] = ord("C")
    field[16] = 9
    return bytes(header) + bytes(field) + b"\x0d" + b"".join(b" " + p for p in problems)


def start_recorded(game, env=None):
    """Starts the program in the game's folder with everything it writes to
    the terminal copied to a file from its first byte; returns the path."""
    term = game.term
    command = "cd '%s' && exec '%s'" % (game.dir, PROGRAM)
    environment = {"TERM": "tmux-256color"}
    environment.update(env or {})
    term.run(["sh", "-c", command], env=environment, unset=("COLORTERM",), hold=True)
    out = term.record_output()
    term.release()
    return out


def program_pid(term):
    """The pid of the program: the child of the pane's shell that runs it."""
    shell = term.display("#{pane_pid}")

    def find(_):
        try:
            with open("/proc/%s/task/%s/children" % (shell, shell)) as f:
                children = f.read().split()
        except FileNotFoundError:
            return None
        for pid in children:
            try:
                if os.path.realpath("/proc/%s/exe" % pid) == os.path.realpath(PROGRAM):
                    return int(pid)
            except OSError:
                pass
        return None

    return term.wait_for(find, "the program's process")


def recorded(path):
    """What the program has written so far; the copy begins with its first byte."""
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return b""


def stray_controls(data):
    """The control bytes of the output outside the program's own sequences:
    C0 controls other than CR and LF, DEL, and C1 controls whether raw or
    encoded in UTF-8."""
    text = SEQUENCE.sub(b"", data)
    stray = [b for b in text if (b < 0x20 and b not in (0x0D, 0x0A)) or b == 0x7F]
    chars = text.decode("utf-8", errors="replace")
    stray += [ord(c) for c in chars if 0x80 <= ord(c) <= 0x9F or c == "\ufffd"]
    return stray


@unittest.skipUnless(PROGRAM and DICT_TOOL, "QUENADOR_E2E_PROGRAM and QUENADOR_E2E_DICT name the programs")
class ControlBytesInAProblem(unittest.TestCase):
    def test_browsed_and_searched_they_show_as_glyphs_and_send_nothing(self):
        with Terminal(80, 25) as term:
            game = Game(term)
            with open(game.file("Quenador.dbf"), "wb") as f:
                f.write(problems_table(b"CAONESRTX", HOSTILE))
            out = start_recorded(game)
            game.wait_bar(3)
            top = game.rows()[:4]
            game.open_search()
            game.text("l")
            game.wait_row(11, "Estado de la base de problemas", 25)
            game.keys("End")
            game.wait_row(13, "Número de problema: 2", 25)
            rows = game.rows()
            self.assertEqual(problem_letters(rows), HOSTILE_GLYPHS)
            # Each letter alone on its tile: nothing swallowed a neighbour.
            for k, glyph in enumerate(HOSTILE_GLYPHS):
                self.assertEqual(rows[5][14 + 6 * k:19 + 6 * k], "  %s  " % glyph, "tile %d" % k)
            game.keys("Enter")
            game.wait_row(22, "Búsqueda concluida")
            rows = game.rows()
            self.assertEqual(problem_letters(rows), HOSTILE_GLYPHS)
            self.assertEqual(rows[:4], top, "the title and the menu bar are untouched")
            self.assertEqual(rows[8][29:53], "Resultado de la búsqueda")
            game.keys("Space")
            game.wait_row(7, " Lectura de problema ", 27)
            game.keys("Escape")
            game.wait_bar(3)
            self.assertEqual(game.quit(), 0)
            self.assertTrue(term.modes_restored())

            data = recorded(out)
            end = data.rfind(b"\x1b[?1049l")
            self.assertGreater(end, 0, "the screen was given back")
            shown = data[:end]
            for glyph in "←•¢":
                self.assertIn(glyph.encode("utf-8"), shown)
            self.assertEqual(stray_controls(shown), [])
            self.assertNotIn(b"\x00", shown)


# Where the program waits when the signal comes.
def wait_in_menu(test, game, out):
    game.wait_bar(3)


def wait_in_line_editor(test, game, out):
    game.wait_bar(3)
    game.text("o")
    game.wait_options("Apagado", "Manual")
    game.text("f")
    game.wait_row(15, "Elige el nuevo fichero de problemas:", 21)
    test.assertEqual(game.term.cursor(), (17, 21, True))


def wait_in_bell_tone(test, game, out):
    # The alert of a bad line sounds a tone of a second; without a sound
    # device it is the bell and a wait of that second.
    game.term.wait_for(lambda t: b"\x07" in recorded(out), "the bell of the alert")


def wait_in_alsa_tone(test, game, out):
    game.wait_row(22, "Opción no reconocida en la línea 2 del fichero Quenador.cnf")


WAITS = [
    ("menu", wait_in_menu, {}),
    ("line editor", wait_in_line_editor, {}),
    ("bell tone", wait_in_bell_tone, {"QUENADOR_AUDIO_DEVICE": "quenador_no_such_device"}),
    ("alsa tone", wait_in_alsa_tone, {"QUENADOR_AUDIO_DEVICE": "null"}),
]

TONE_CONFIGURATION = "Sonido Sí\nmal\n"


@unittest.skipUnless(PROGRAM and DICT_TOOL, "QUENADOR_E2E_PROGRAM and QUENADOR_E2E_DICT name the programs")
class SignalsFromOutside(unittest.TestCase):
    def test_every_wait_gives_the_terminal_back(self):
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            for name, reach, env in WAITS:
                with self.subTest(signal=sig.name, wait=name), Terminal(80, 25) as term:
                    game = Game(term)
                    if "tone" in name:
                        game.write("Quenador.cnf", TONE_CONFIGURATION)
                    out = start_recorded(game, env)
                    reach(self, game, out)
                    pid = program_pid(term)
                    started = time.monotonic()
                    os.kill(pid, sig)
                    self.assertEqual(term.wait_until_ended(), 128 + sig)
                    if "tone" in name:
                        self.assertLess(time.monotonic() - started, 1.0, "the tone did not hold the signal back")
                    if name == "alsa tone" and b"\x07" in recorded(out):
                        self.skipTest("ALSA's null device is missing here: the tone was the bell")
                    self.assertTrue(term.modes_restored(), "\n".join(term.screen()))
                    self.assertEqual(term.display("#{alternate_on}"), "0")
                    self.assertEqual(term.display("#{keypad_cursor_flag}"), "0")
                    self.assertTrue(term.cursor()[2], "the cursor is hidden")
                    data = recorded(out)
                    end = data.rfind(b"\x1b[?1049l")
                    self.assertGreater(end, 0, "the screen was given back")
                    # After it only what the shell says of the program's end.
                    tail = SEQUENCE.sub(b"", data[end:])
                    tail = re.sub(rb"^(?:(?:Terminated|Hangup)\r\n)?E2E-STTY-SAME\r\nE2E-EXIT=\d+\r\n$", b"", tail)
                    self.assertEqual(tail, b"", "nothing was drawn after it")


@unittest.skipUnless(PROGRAM and DICT_TOOL, "QUENADOR_E2E_PROGRAM and QUENADOR_E2E_DICT name the programs")
class TheLocalesCharacterSet(unittest.TestCase):
    def test_the_c_locale_gets_ascii_and_the_lines_of_the_alternate_set(self):
        with Terminal(80, 25) as term:
            game = Game(term)
            out = start_recorded(game, {"LC_ALL": "C"})
            game.wait_bar(3)
            rows = term.drawn_screen()
            self.assertEqual(rows[1], "┌" + "─" * 78 + "┐")
            self.assertEqual(rows[2], "│ " + program_test.BAR.replace("ú", "?") + " │")
            self.assertEqual(rows[3], "└" + "─" * 78 + "┘")
            # Typed in UTF-8 all the same, ñ is a key; it shows as ?.
            game.keys("Enter")
            game.wait_row(5, " Introducci?n de problema ", 27)
            game.keys("Enter")
            game.text("cañonesrt")
            term.wait_for(lambda t: problem_letters(t.screen()) == "CA?ONESRT", "the typed letters")
            rows = term.drawn_screen()
            self.assertEqual(rows[4][13:68], "┌" + "┬".join(["─────"] * 9) + "┐")
            self.assertEqual(rows[23].rstrip(), "DERECHA: siguiente. IZQUIERDA: anterior. ESC: anula.")
            game.keys("Escape", "Escape", "Escape")
            game.wait_row(22, program_test.QUIT.replace("¿", "?"))
            game.keys("Enter")
            self.assertEqual(term.wait_until_ended(), 0)
            self.assertTrue(term.modes_restored())
            data = recorded(out)
            self.assertEqual([b for b in data if b >= 0x80], [], "nothing but ASCII was sent")
            end = data.rfind(b"\x1b[?1049l")
            self.assertGreater(end, 0, "the screen was given back")
            self.assertEqual(data[:end].rfind(b"\x0e") < data[:end].rfind(b"\x0f"), True,
                             "the usual character set is back")


@unittest.skipUnless(PROGRAM and DICT_TOOL, "QUENADOR_E2E_PROGRAM and QUENADOR_E2E_DICT name the programs")
class SuspendAndContinue(unittest.TestCase):
    def test_a_stop_gives_the_terminal_back_and_fg_takes_it_again_whole(self):
        # The suspend key, and SIGTSTP sent from outside.
        for how in ("C-z", "kill"):
            with self.subTest(how):
                self.suspend_and_continue(how)

    def suspend_and_continue(self, how):
        def suspend(term, game):
            if how == "kill":
                os.kill(program_pid(term), signal.SIGTSTP)
            else:
                game.keys("C-z")

        with Terminal(80, 25) as term:
            game = Game(term)
            term.start_shell({"TERM": "tmux-256color"})
            term.type_line("cd %s && stty -g > antes && clear" % game.dir)
            term.wait_for(lambda t: t.screen()[0].startswith("E2E$"), "the cleared shell")
            term.type_line("%s" % PROGRAM)
            game.wait_bar(3)
            game.keys("Right")
            game.wait_bar(4)
            whole = game.rows()

            # Suspended: the shell's terminal, sane, as the program found it.
            suspend(term, game)
            term.wait_for_text("Stopped")
            self.assertEqual(term.display("#{alternate_on}"), "0")
            self.assertEqual(term.display("#{keypad_cursor_flag}"), "0")
            self.assertTrue(term.cursor()[2], "the cursor is hidden")
            term.type_line("stty -g > parado; cmp -s antes parado && echo STTY-IGUAL || echo STTY-OTRO")
            term.wait_for_text("STTY-IGUAL")
            term.type_line("echo mensaje del shell")
            term.wait_for_text("mensaje del shell")

            # Continued: the whole screen again, and the keys work.
            term.type_line("fg")
            game.wait_bar(4)
            term.wait_for(lambda t: t.screen() == whole, "the whole screen as it was")
            self.assertEqual(term.display("#{alternate_on}"), "1")
            self.assertFalse(term.cursor()[2], "the menu hides the cursor")
            game.keys("Left")
            game.wait_bar(3)

            # Twice, and then the end gives the terminal back as before.
            suspend(term, game)
            term.wait_for(lambda t: "\n".join(t.screen()).count("Stopped") >= 2, "the second stop")
            term.type_line("fg")
            game.wait_bar(3)
            game.keys("Escape")
            game.wait_row(22, program_test.QUIT)
            game.keys("Enter")
            term.wait_for(lambda t: t.display("#{alternate_on}") == "0", "the end of the program")
            term.type_line("stty -g > despues; cmp -s antes despues && echo FIN-IGUAL || echo FIN-OTRO")
            term.wait_for_text("FIN-IGUAL")
            self.assertTrue(term.cursor()[2], "the cursor is hidden")


if __name__ == "__main__":
    unittest.main()
