# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a program in a real terminal, tmux, types at it and reads its screen.

Each Terminal is a tmux server of its own (its socket in its own temporary
directory, so tests may run side by side), with one window of a fixed size
and no status line. The shell that runs the program stays after it, so the
last screen and the terminal's state can be read.
It needs nothing but tmux and the standard library, and runs headless:
tmux new-session -d needs no terminal of its own.

    with Terminal(80, 25) as term:
        term.run("/path/to/program", env={"COLORTERM": "truecolor"})
        term.wait_for_text("Quenador")
        term.send_keys("Down", "Enter")
        term.send_text("ñ")
        rows = term.screen()

Programs run inside a small sh script that notes the terminal's modes
before and after, so that a test can see them put back: once the program
has ended, term.ended() gives its exit status and term.modes_restored()
whether stty -g reads as before.
"""

import os
import re
import shlex
import shutil
import subprocess
import tempfile
import time

EXIT_MARK = "E2E-EXIT="
MODES_SAME = "E2E-STTY-SAME"
MODES_CHANGED = "E2E-STTY-CHANGED"


class Terminal:
    def __init__(self, width=80, height=25, term="tmux-256color"):
        self.width = width
        self.height = height
        self.dir = tempfile.mkdtemp(prefix="quenador-e2e-")
        # The server's socket lives and goes with the directory.
        self.socket = os.path.join(self.dir, "tmux.socket")
        self.config = os.path.join(self.dir, "tmux.conf")
        with open(self.config, "w") as f:
            f.write("set -g status off\n")
            f.write("set -g remain-on-exit on\n")
            f.write("set -g exit-empty off\n")
            f.write("set -g default-terminal %s\n" % term)
            f.write("set -g history-limit 5000\n")
            f.write("set -g escape-time 0\n")
        self.started = False

    # -- life --------------------------------------------------------------

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.started:
            subprocess.run(self._tmux("kill-server"), capture_output=True)
            self.started = False
        shutil.rmtree(self.dir, ignore_errors=True)

    def path(self, name):
        """A file name in this terminal's own temporary directory."""
        return os.path.join(self.dir, name)

    def run(self, command, env=None, unset=(), hold=False):
        """Starts command (a list, or a string for sh) in the window.

        env sets variables and unset removes them for the program only. With
        hold the program waits until release() is called, so that a
        recording of the pane's output (record_output) misses nothing.
        """
        if not isinstance(command, str):
            command = " ".join(shlex.quote(c) for c in command)
        prefix = "env " + " ".join("-u %s" % shlex.quote(v) for v in unset)
        prefix += " " + " ".join(shlex.quote("%s=%s" % kv) for kv in (env or {}).items())
        script = self.path("run.sh")
        go = self.path("go")
        with open(script, "w") as f:
            if hold:
                f.write("while [ ! -e %s ]; do sleep 0.02; done\n" % shlex.quote(go))
            f.write("saved=$(stty -g)\n")
            f.write("%s %s\n" % (prefix, command))
            f.write("status=$?\n")
            f.write('if [ "$(stty -g)" = "$saved" ]; then echo %s; else echo %s; fi\n'
                    % (MODES_SAME, MODES_CHANGED))
            f.write('echo "%s$status"\n' % EXIT_MARK)
            # The shell stays, so that the terminal's state after the
            # program is still there to read (a dead pane hides its cursor).
            f.write("exec sleep 86400\n")
        self._check(self._tmux("-f", self.config, "new-session", "-d", "-x", str(self.width),
                               "-y", str(self.height), "sh " + shlex.quote(script)))
        self.started = True

    def start_shell(self, env=None):
        """Starts an interactive shell with job control in the window, its
        prompt "E2E$ ", for a test that types commands at it (type_line)."""
        shell = shutil.which("bash")
        command = [shell, "--norc", "--noprofile", "-i"] if shell else ["sh", "-i"]
        environment = {"PS1": "E2E$ ", "HOME": self.dir}
        environment.update(env or {})
        line = "env " + " ".join(shlex.quote("%s=%s" % kv) for kv in environment.items())
        line += " " + " ".join(shlex.quote(c) for c in command)
        self._check(self._tmux("-f", self.config, "new-session", "-d", "-x", str(self.width),
                               "-y", str(self.height), line))
        self.started = True
        self.wait_for_text("E2E$ ")

    def type_line(self, line):
        """A command typed at the shell, and Enter."""
        self.send_text(line)
        self.send_keys("Enter")

    def release(self):
        """Lets a program started with hold=True begin."""
        open(self.path("go"), "w").close()

    def record_output(self, name="output.bin"):
        """Copies everything the program writes to the terminal into a file
        from now on; returns its path."""
        out = self.path(name)
        self._check(self._tmux("pipe-pane", "-o", "cat > " + shlex.quote(out)))
        return out

    # -- typing ------------------------------------------------------------

    # A terminal sends Alt held with a key as Esc and that key; the program
    # tells Esc alone by the 50 ms after it in which nothing came. A person
    # never types the next key that fast, so neither do the tests.
    AFTER_ESCAPE = 0.12

    def send_keys(self, *keys):
        """Keys by tmux's names: Up, F4, Escape, C-c, BSpace, Enter, ...,
        each as a key of its own."""
        for key in keys:
            self._check(self._tmux("send-keys", key))
            if key in ("Escape", "C-["):
                time.sleep(self.AFTER_ESCAPE)

    def send_together(self, *keys):
        """Keys by tmux's names written in one go, as a terminal writes the
        bytes of one key: M-s is Esc and s together."""
        self._check(self._tmux("send-keys", *keys))

    def send_text(self, text):
        """Text as typed, in UTF-8."""
        self._check(self._tmux("send-keys", "-l", text))

    def resize(self, width, height):
        self._check(self._tmux("resize-window", "-x", str(width), "-y", str(height)))
        self.width, self.height = width, height

    # -- reading -----------------------------------------------------------

    def screen(self):
        """The rows of the window as text, each exactly as wide as the window."""
        out = self._check(self._tmux("capture-pane", "-p", "-N"))
        rows = out.split("\n")[: self.height]
        return [r.ljust(self.width) for r in rows]

    def all_text(self):
        """Everything the window has shown, the rows scrolled off included."""
        return self._check(self._tmux("capture-pane", "-p", "-J", "-S", "-"))

    def styled_screen(self):
        """The rows of the window as lists of (character, Style)."""
        out = self._check(self._tmux("capture-pane", "-p", "-N", "-e"))
        return parse_styled(out, self.height)

    def drawn_screen(self):
        """The rows of the window as text, the characters drawn in the
        VT100 line-drawing set (SO/SI, ESC ( 0) shown as the lines they
        draw."""
        out = self._check(self._tmux("capture-pane", "-p", "-N", "-e"))
        rows = []
        drawing = False  # tmux writes the changes only, across rows too
        for line in out.split("\n")[: self.height]:
            line = _SGR.sub("", line)
            row = ""
            i = 0
            while i < len(line):
                c = line[i]
                if c == "\x0e" or line.startswith("\x1b(0", i):
                    drawing = True
                elif c == "\x0f" or line.startswith("\x1b(B", i):
                    drawing = False
                else:
                    row += _LINE_DRAWING.get(c, c) if drawing else c
                i += 3 if c == "\x1b" else 1
            rows.append(row.ljust(self.width))
        return rows

    def display(self, fmt):
        """A tmux format of the pane: #{cursor_x}, #{alternate_on}, ..."""
        return self._check(self._tmux("display-message", "-p", fmt)).strip()

    def cursor(self):
        """(row, column, visible) of the terminal's cursor."""
        x, y, flag = self.display("#{cursor_x} #{cursor_y} #{cursor_flag}").split()
        return int(y), int(x), flag == "1"

    def pane_dead(self):
        return self.display("#{pane_dead}") == "1"

    def ended(self):
        """The program's exit status once the run script has said it, else None."""
        for row in self.screen():
            m = re.search(re.escape(EXIT_MARK) + r"(\d+)", row)
            if m:
                return int(m.group(1))
        return None

    def modes_restored(self):
        text = "\n".join(self.screen())
        return MODES_SAME in text and MODES_CHANGED not in text

    def wait_for(self, condition, what, timeout=15.0):
        """Waits until condition(self) is true; fails with the screen if not."""
        end = time.monotonic() + timeout
        while True:
            value = condition(self)
            if value:
                return value
            if time.monotonic() > end:
                raise AssertionError("waited in vain for %s; the screen:\n%s"
                                     % (what, "\n".join(self.screen())))
            time.sleep(0.03)

    def wait_for_text(self, text, timeout=15.0):
        return self.wait_for(lambda t: any(text in r for r in t.screen()), repr(text), timeout)

    def wait_until_ended(self, timeout=15.0):
        """Waits for the program to end; its exit status."""
        self.wait_for(lambda t: t.ended() is not None, "the program's end", timeout)
        return self.ended()

    # -- tmux --------------------------------------------------------------

    def _tmux(self, *args):
        return ["tmux", "-u", "-S", self.socket] + list(args)

    @staticmethod
    def _check(cmd):
        r = subprocess.run(cmd, capture_output=True, encoding="utf-8", errors="replace",
                           stdin=subprocess.DEVNULL)
        if r.returncode != 0:
            raise RuntimeError("%s failed: %s" % (" ".join(cmd), r.stderr.strip()))
        return r.stdout


class Style:
    """The colours of a cell as tmux reports them: None for the terminal's
    default, ("index", n) for a palette colour, ("rgb", r, g, b)."""

    def __init__(self):
        self.fg = None
        self.bg = None
        self.bold = False
        self.reverse = False

    def copy(self):
        s = Style()
        s.fg, s.bg, s.bold, s.reverse = self.fg, self.bg, self.bold, self.reverse
        return s

    def __eq__(self, other):
        return (self.fg, self.bg, self.bold, self.reverse) == (other.fg, other.bg, other.bold, other.reverse)

    def __repr__(self):
        return "Style(fg=%r, bg=%r%s%s)" % (self.fg, self.bg, ", bold" if self.bold else "",
                                             ", reverse" if self.reverse else "")


_SGR = re.compile(r"\x1b\[([0-9;:]*)m")

# The VT100 line-drawing characters as the lines they draw.
_LINE_DRAWING = dict(zip("lkmjqxtuwvna0", "┌┐└┘─│├┤┬┴┼▒█"))


def _apply_sgr(style, params):
    codes = [int(p) if p else 0 for p in params.replace(":", ";").split(";")]
    i = 0
    while i < len(codes):
        c = codes[i]
        if c == 0:
            style.__init__()
        elif c == 1:
            style.bold = True
        elif c == 22:
            style.bold = False
        elif c == 7:
            style.reverse = True
        elif c == 27:
            style.reverse = False
        elif 30 <= c <= 37:
            style.fg = ("index", c - 30)
        elif 90 <= c <= 97:
            style.fg = ("index", c - 90 + 8)
        elif 40 <= c <= 47:
            style.bg = ("index", c - 40)
        elif 100 <= c <= 107:
            style.bg = ("index", c - 100 + 8)
        elif c == 39:
            style.fg = None
        elif c == 49:
            style.bg = None
        elif c in (38, 48) and i + 1 < len(codes):
            if codes[i + 1] == 5 and i + 2 < len(codes):
                colour = ("index", codes[i + 2])
                i += 2
            elif codes[i + 1] == 2 and i + 4 < len(codes):
                colour = ("rgb",) + tuple(codes[i + 2:i + 5])
                i += 4
            else:
                colour = None
            if c == 38:
                style.fg = colour
            else:
                style.bg = colour
        i += 1


def parse_styled(text, height):
    """capture-pane -e output as rows of (character, Style). tmux writes the
    changes from one cell to the next, across rows too."""
    rows = []
    style = Style()
    for line in text.split("\n")[:height]:
        # The switches of the line-drawing set take no cell.
        line = re.sub(r"[\x0e\x0f]|\x1b\([0B]", "", line)
        row = []
        pos = 0
        for m in _SGR.finditer(line):
            row.extend((ch, style.copy()) for ch in line[pos:m.start()])
            _apply_sgr(style, m.group(1))
            pos = m.end()
        row.extend((ch, style.copy()) for ch in line[pos:])
        rows.append(row)
    return rows
