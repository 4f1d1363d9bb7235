# SPDX-License-Identifier: GPL-3.0-or-later
"""A build on a machine without ALSA's development files: pkg-config is shown
only ncursesw, the configuration says once that tones will ring the
terminal bell, and the program builds, needs no ALSA library, and runs."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from tmux_harness import Terminal  # noqa: E402

SOURCE = os.environ.get("QUENADOR_SOURCE_DIR", "")
BUILD = os.environ.get("QUENADOR_WITHOUT_ALSA_BUILD", "")
BELL_LINE = "-- ALSA's development files (libasound2-dev) not found: tones will ring the terminal bell"


def pkg_config(*args):
    return subprocess.run(["pkg-config"] + list(args), capture_output=True, text=True)


@unittest.skipUnless(SOURCE and BUILD, "run by CTest")
@unittest.skipUnless(sys.platform.startswith("linux"), "ALSA is Linux's")
class BuildWithoutAlsa(unittest.TestCase):
    def test_configures_builds_and_runs(self):
        with tempfile.TemporaryDirectory() as pc_dir:
            # A pkg-config search path that holds ncursesw and nothing else.
            ncursesw = pkg_config("--variable=pcfiledir", "ncursesw").stdout.strip()
            os.symlink(os.path.join(ncursesw, "ncursesw.pc"), os.path.join(pc_dir, "ncursesw.pc"))
            env = {k: v for k, v in os.environ.items() if k not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL")}
            env.update(PKG_CONFIG_LIBDIR=pc_dir, PKG_CONFIG_PATH="")
            self.assertNotEqual(subprocess.run(["pkg-config", "--exists", "alsa"], env=env).returncode, 0)

            configure = subprocess.run(["cmake", "-S", SOURCE, "-B", BUILD, "-DQUENADOR_TESTS=OFF"],
                                       env=env, capture_output=True, text=True)
            self.assertEqual(configure.returncode, 0, configure.stdout + configure.stderr)
            lines = configure.stdout.replace(BUILD, "BUILD").splitlines()
            self.assertEqual([l for l in lines if "alsa" in l.lower()], [BELL_LINE])
            self.assertEqual(configure.stderr, "")

            build = subprocess.run(["cmake", "--build", BUILD, "--target", "quenador", "-j",
                                    str(os.cpu_count() or 2)], env=env, capture_output=True, text=True)
            self.assertEqual(build.returncode, 0, build.stdout[-3000:] + build.stderr[-3000:])

        program = os.path.join(BUILD, "app", "quenador")
        needed = subprocess.run(["readelf", "-d", program], capture_output=True, text=True, check=True).stdout
        self.assertNotIn("libasound", needed)
        with Terminal(80, 25) as term, tempfile.TemporaryDirectory() as empty:
            term.run(["sh", "-c", "cd %s && exec %s" % (empty, program)], env={"TERM": "tmux-256color"})
            term.wait_for(lambda t: t.screen()[23].startswith("ENTER: acepta. ESC: anula. IZQUIERDA, DERECHA"),
                          "the main menu")
            term.send_keys("Escape")
            term.wait_for_text("¿Quieres terminar el programa?")
            term.send_keys("Enter")
            self.assertEqual(term.wait_until_ended(), 0)


if __name__ == "__main__":
    unittest.main()
