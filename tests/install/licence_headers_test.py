# SPDX-License-Identifier: GPL-3.0-or-later
"""Every source file of the project names its licence at the top: an SPDX
line in its first two lines (the second after a #! line)."""
import os
import unittest

TAG = "SPDX-License-Identifier: GPL-3.0-or-later"
SOURCE_DIR = os.environ["QUENADOR_SOURCE_DIR"]
# Build folders, the word list and its samples, and inputs kept byte for byte.
SKIPPED = ("build", "data", os.path.join("fuzz", "corpus"), os.path.join("tests", "robustness", "inputs"))
SUFFIXES = (".cpp", ".hpp", ".cmake", ".py", ".1")
NAMES = ("CMakeLists.txt", "Makefile")


def is_source(folder, name):
    if name.endswith(SUFFIXES) or name in NAMES:
        return True
    # Scripts without an ending: the executable files beside the sources.
    path = os.path.join(folder, name)
    return "." not in name and os.access(path, os.X_OK) and not os.path.islink(path)


def source_files():
    for folder, subfolders, names in os.walk(SOURCE_DIR):
        relative = os.path.relpath(folder, SOURCE_DIR)
        subfolders[:] = [d for d in subfolders
                         if not d.startswith((".git", "build")) and d != "__pycache__"
                         and os.path.join(relative, d).removeprefix("./") not in SKIPPED]
        for name in names:
            if is_source(folder, name):
                yield os.path.join(folder, name)


class LicenceHeaders(unittest.TestCase):
    def test_every_source_file_names_its_licence_at_the_top(self):
        files = list(source_files())
        self.assertIn(os.path.join(SOURCE_DIR, "app", "main.cpp"), files)
        missing = []
        for path in files:
            with open(path, encoding="utf-8", errors="replace") as f:
                top = [f.readline(), f.readline()]
            if not any(TAG in line for line in top):
                missing.append(os.path.relpath(path, SOURCE_DIR))
        self.assertEqual(missing, [], "files without the SPDX line at the top")


if __name__ == "__main__":
    unittest.main()
