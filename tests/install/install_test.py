# SPDX-License-Identifier: GPL-3.0-or-later
"""Installing under prefixes of one's own: `make install PREFIX=...` into a
temporary folder, then `cmake --install BUILD --prefix ...` of that build
elsewhere, and the install moved. From an empty folder, with nothing named,
the installed solver reads the tables beside it, and the ones of the prefix
the build was made for when none are beside it."""

import contextlib
import os
import shutil
import subprocess
import tempfile
import unittest

SOURCE = os.environ.get("QUENADOR_SOURCE_DIR", "")
BUILD = os.environ.get("QUENADOR_INSTALL_BUILD", "")
# The test build's solver and tables, which the installed ones must agree with.
SOLVE_TOOL = os.environ.get("QUENADOR_SOLVE_TOOL", "")
RUN_DIR = os.environ.get("QUENADOR_RUN_DIR", "")

PROBLEMS = ["AEICSRTNO", "CAÑONERAS"]
TABLES = ["Palabra%d.dbf" % n for n in range(5, 10)]


def without_make_or_variable():
    """The environment of a user's shell: no job server of a make that runs
    the tests, no folder named for the tables."""
    return {k: v for k, v in os.environ.items()
            if k not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL", "QUENADOR_DICCIONARIO")}


def solve(tool, *args):
    with tempfile.TemporaryDirectory(prefix="quenador-empty-") as empty:
        run = subprocess.run([tool] + list(args) + PROBLEMS, cwd=empty, env=without_make_or_variable(),
                             capture_output=True, text=True)
        left = os.listdir(empty)
    return run.returncode, run.stdout, run.stderr, left


@unittest.skipUnless(SOURCE and BUILD and SOLVE_TOOL and RUN_DIR, "run by CTest")
class InstallUnderPrefixes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.top = os.path.realpath(tempfile.mkdtemp(prefix="quenador-install-"))
        cls.prefix = os.path.join(cls.top, "prefix")
        run = subprocess.run(["make", "-C", SOURCE, "install", "PREFIX=" + cls.prefix, "BUILD_RELEASE=" + BUILD,
                              "JOBS=%d" % (os.cpu_count() or 2)],
                             env=without_make_or_variable(), capture_output=True, text=True,
                             stdin=subprocess.DEVNULL)
        if run.returncode != 0:
            shutil.rmtree(cls.top, ignore_errors=True)
            raise AssertionError("make install failed:\n" + run.stdout[-3000:] + run.stderr[-3000:])
        cls.expected = solve(SOLVE_TOOL, "--dir", RUN_DIR)[1]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.top, ignore_errors=True)

    def install_elsewhere(self, name):
        prefix = os.path.join(self.top, name)
        subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True, capture_output=True,
                       stdin=subprocess.DEVNULL)
        return prefix

    @contextlib.contextmanager
    def build_prefix_without_tables(self):
        """The tables of the prefix the build was made for put aside, so
        that only tables beside a program can serve it."""
        kept = os.path.join(self.top, "kept-tables")
        os.rename(os.path.join(self.prefix, "share", "quenador"), kept)
        try:
            yield
        finally:
            os.rename(kept, os.path.join(self.prefix, "share", "quenador"))

    def assert_solves(self, prefix):
        self.assertEqual(solve(os.path.join(prefix, "bin", "quenador-solve")), (0, self.expected, "", []))

    def test_make_install_puts_everything_under_the_prefix(self):
        for program in ("quenador", "quenador-solve", "quenador-dict", "quenador-cifras"):
            self.assertTrue(os.access(os.path.join(self.prefix, "bin", program), os.X_OK), program)
        for table in TABLES:
            self.assertTrue(os.path.isfile(os.path.join(self.prefix, "share", "quenador", table)), table)
        for page in ("man1/quenador.1.gz", "man1/quenador-solve.1.gz", "man1/quenador-dict.1.gz",
                     "en/man1/quenador.1.gz", "en/man1/quenador-solve.1.gz", "en/man1/quenador-dict.1.gz",
                     "man1/quenador-cifras.1.gz", "en/man1/quenador-cifras.1.gz"):
            self.assertTrue(os.path.isfile(os.path.join(self.prefix, "share", "man", page)), page)
        # The Debian package's own files are the package's only.
        self.assertEqual(sorted(os.listdir(os.path.join(self.prefix, "share", "doc", "quenador"))),
                         ["README.md", "copyright"])
        with open(os.path.join(self.prefix, "share", "doc", "quenador", "README.md"), encoding="utf-8") as f:
            with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as source:
                self.assertEqual(f.read(), source.read())
        self.assertFalse(os.path.exists(os.path.join(self.prefix, "share", "lintian")))
        self.assertRegex(self.expected, r"\n9: \w", "words were found")
        self.assert_solves(self.prefix)

    def test_installed_elsewhere_or_moved_it_reads_the_tables_beside_it(self):
        elsewhere = self.install_elsewhere("elsewhere")
        moved = os.path.join(self.top, "moved")
        with self.build_prefix_without_tables():
            self.assert_solves(elsewhere)
            os.rename(elsewhere, moved)
            self.assert_solves(moved)

    def test_without_tables_beside_it_it_reads_those_of_its_build_prefix(self):
        bare = self.install_elsewhere("bare")
        shutil.rmtree(os.path.join(bare, "share", "quenador"))
        self.assert_solves(bare)

        # Neither: the solver says where it looked, beside it first.
        with self.build_prefix_without_tables():
            status, out, err, _ = solve(os.path.join(bare, "bin", "quenador-solve"))
        self.assertEqual(status, 1)
        self.assertEqual(err.splitlines()[0],
                         "quenador-solve: no hay tablas del diccionario (Palabra5.dbf a Palabra9.dbf) en la"
                         " carpeta actual ni en %s/share/quenador ni en %s/share/quenador; --dir o"
                         " QUENADOR_DICCIONARIO nombran la carpeta que las tiene" % (bare, self.prefix))


if __name__ == "__main__":
    unittest.main()
