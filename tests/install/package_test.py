# SPDX-License-Identifier: GPL-3.0-or-later
"""`make package` end to end: the Debian package is built, with the
maintainer given and without, checked by lintian, its control fields and
files read back, and it is unpacked into a temporary root, where its
programs run from an empty folder, with nothing named, on the tables they
find beside them, the program in tmux."""

import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from tmux_harness import Terminal  # noqa: E402

from program_steps import expect_words, quit_from_the_submenu, search_typed_problem  # noqa: E402

SOURCE = os.environ.get("QUENADOR_SOURCE_DIR", "")
BUILD = os.environ.get("QUENADOR_PACKAGE_BUILD", "")
VERSION = os.environ.get("QUENADOR_VERSION", "")
# The test build's solver and tables, which the package's must agree with.
SOLVE_TOOL = os.environ.get("QUENADOR_SOLVE_TOOL", "")
RUN_DIR = os.environ.get("QUENADOR_RUN_DIR", "")

PROBLEMS = "AEICSRTNO\nCAÑONERAS\nPINGUINOS\nXXXXXXXXX\n"
TABLES = ["Palabra%d.dbf" % n for n in range(5, 10)]


MAINTAINER = "Quenador Tester <tester@quenador.example.org>"


def build_package(*settings):
    """Runs `make package` into BUILD, as a user would; a make that runs the
    tests must not hand its job server down to it."""
    env = {k: v for k, v in os.environ.items() if k not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL", "MAINTAINER")}
    run = subprocess.run(["make", "-C", SOURCE, "package", "BUILD_PACKAGE=" + BUILD,
                          "JOBS=%d" % (os.cpu_count() or 2)] + list(settings),
                         env=env, capture_output=True, text=True, stdin=subprocess.DEVNULL)
    if run.returncode != 0:
        raise AssertionError("make package failed:\n" + run.stdout[-3000:] + run.stderr[-3000:])
    arch = subprocess.run(["dpkg", "--print-architecture"], check=True, capture_output=True,
                          text=True).stdout.strip()
    return os.path.join(BUILD, "quenador_%s-1_%s.deb" % (VERSION, arch)), arch


def lintian_findings(deb):
    """lintian's errors and warnings, as (kind, tag), without any
    configuration of the machine's own."""
    run = subprocess.run(["lintian", "--no-cfg", deb], capture_output=True, text=True, stdin=subprocess.DEVNULL)
    return [(line[0], line.split()[2]) for line in run.stdout.splitlines() if line[:2] in ("E:", "W:")]


def solve(tool, cwd, env, *args):
    return subprocess.run([tool] + list(args), cwd=cwd, env=env, input=PROBLEMS, capture_output=True,
                          text=True)


def without_variable():
    env = dict(os.environ)
    env.pop("QUENADOR_DICCIONARIO", None)
    return env


@unittest.skipUnless(SOURCE and BUILD and VERSION and SOLVE_TOOL and RUN_DIR, "run by CTest")
class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="quenador-package-")
        named, _ = build_package("MAINTAINER=" + MAINTAINER)
        cls.named_deb = os.path.join(cls.root, "named.deb")
        shutil.copyfile(named, cls.named_deb)
        cls.deb, cls.arch = build_package()
        cls.unpacked = os.path.join(cls.root, "unpacked")
        subprocess.run(["dpkg", "-x", cls.deb, cls.unpacked], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def setUp(self):
        self.empty = tempfile.mkdtemp(prefix="quenador-empty-")
        self.addCleanup(shutil.rmtree, self.empty, True)

    def path(self, *parts):
        return os.path.join(self.unpacked, "usr", *parts)

    def field(self, name, deb=None):
        return subprocess.run(["dpkg-deb", "-f", deb or self.deb, name], check=True, capture_output=True,
                              text=True).stdout.strip()

    # Without a maintainer's address lintian finds only that: the error in
    # the control file and the changelog's trailer without it. With one it
    # has nothing to say.
    @unittest.skipUnless(shutil.which("lintian"), "lintian missing")
    def test_lintian_finds_nothing_but_a_missing_address(self):
        self.assertEqual(self.field("Maintainer"), "Proyecto Quenador")
        self.assertEqual(lintian_findings(self.deb), [("E", "malformed-contact"),
                                                      ("W", "syntax-error-in-debian-changelog"),
                                                      ("W", "syntax-error-in-debian-changelog")])
        self.assertEqual(self.field("Maintainer", self.named_deb), MAINTAINER)
        self.assertEqual(lintian_findings(self.named_deb), [])

    def test_control_fields(self):
        self.assertEqual(self.field("Package"), "quenador")
        self.assertEqual(self.field("Version"), VERSION + "-1")
        self.assertEqual(self.field("Architecture"), self.arch)
        depends = {d.split()[0] for d in self.field("Depends").split(", ")}
        self.assertLessEqual({"libc6", "libasound2"}, depends)
        self.assertTrue(depends & {"libtinfo6", "libncursesw6"}, depends)

    def test_files_in_place(self):
        for program in ("quenador", "quenador-solve", "quenador-dict", "quenador-cifras"):
            self.assertTrue(os.access(self.path("bin", program), os.X_OK), program)
        for table in TABLES:
            self.assertTrue(os.path.isfile(self.path("share", "quenador", table)), table)
        for page in ("man1/quenador.1.gz", "man1/quenador-solve.1.gz", "man1/quenador-dict.1.gz",
                     "en/man1/quenador.1.gz", "en/man1/quenador-solve.1.gz", "en/man1/quenador-dict.1.gz",
                     "man1/quenador-cifras.1.gz", "en/man1/quenador-cifras.1.gz"):
            with gzip.open(self.path("share", "man", page), "rt") as f:
                with open(os.path.join(SOURCE, "man", page.replace("man1/", "").replace(".gz", ""))) as source:
                    self.assertEqual(f.read(), source.read(), page)
        # The guide that the manual pages and the help name.
        with open(self.path("share", "doc", "quenador", "README.md"), encoding="utf-8") as f:
            with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as source:
                self.assertEqual(f.read(), source.read())
        with open(self.path("share", "doc", "quenador", "copyright")) as f:
            copyright_text = f.read()
        self.assertIn("GPL-3.0-or-later", copyright_text)
        self.assertIn("/usr/share/common-licenses/GPL-3", copyright_text)
        self.assertNotIn("TERMS AND CONDITIONS", copyright_text)
        with gzip.open(self.path("share", "doc", "quenador", "changelog.Debian.gz"), "rt") as f:
            changelog = f.read().splitlines()
        self.assertEqual(changelog[0], "quenador (%s-1) unstable; urgency=medium" % VERSION)
        self.assertRegex(changelog[-1], r"^ -- Proyecto Quenador  \w{3}, \d\d \w{3} \d{4} ")

    # The package is unpacked far from /usr: the tables the solver reads are
    # the ones beside it, whatever this machine has installed.
    def test_solver_reads_the_package_tables_from_an_empty_folder(self):
        got = solve(self.path("bin", "quenador-solve"), self.empty, without_variable())
        want = solve(SOLVE_TOOL, self.empty, without_variable(), "--dir", RUN_DIR)
        self.assertEqual((got.returncode, got.stderr), (0, ""))
        self.assertEqual(got.stdout, want.stdout)
        self.assertRegex(got.stdout, r"\n[5-9]: \w", "words were found")
        self.assertEqual(os.listdir(self.empty), [])

    def test_version_and_licence(self):
        out = subprocess.run([self.path("bin", "quenador"), "--version"], capture_output=True, text=True)
        self.assertEqual(out.returncode, 0)
        self.assertEqual(out.stdout.splitlines()[:2],
                         ["quenador " + VERSION,
                          "Licencia GPL-3.0-or-later: GNU GPL, versión 3 o posterior"
                          " <https://gnu.org/licenses/gpl.html>."])

    def test_program_in_an_empty_folder_shows_the_words_of_a_typed_problem(self):
        answer = solve(SOLVE_TOOL, self.empty, without_variable(), "--dir", RUN_DIR, "AEICSRTNO").stdout.splitlines()
        with Terminal(80, 25) as term:
            term.run(["sh", "-c", "cd %s && exec %s" % (self.empty, self.path("bin", "quenador"))],
                     env={"TERM": "tmux-256color"}, unset=("COLORTERM", "QUENADOR_DICCIONARIO"))
            expect_words(self, search_typed_problem(term, "aeicsrtno"), answer)
            term.send_keys("Space")
            term.wait_for_text("¿Quieres grabar este problema?")
            term.send_keys("Escape")            # not saved: the folder stays empty
            self.assertEqual(quit_from_the_submenu(term), 0)
        self.assertEqual(os.listdir(self.empty), [])


if __name__ == "__main__":
    unittest.main()
