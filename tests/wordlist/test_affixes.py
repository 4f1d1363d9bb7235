# SPDX-License-Identifier: GPL-3.0-or-later
"""The affix engine on small dictionaries, in the encodings and flag syntaxes hunspell allows."""

import unittest

from wordlist import affixes


def forms_of(aff_text, dic_text, encoding="utf-8", wanted=None):
    aff = affixes.parse_aff(aff_text.encode(encoding))
    out = set()
    for stem, flags in affixes.dic_entries(dic_text.encode(encoding), aff):
        out.update(affixes.expand(stem, flags, aff, set(flags) if wanted is None else set(wanted)))
    return sorted(out)


CASES = [
    # (name, aff text, dic text, encoding, flags applied (None: all), forms)
    ("plural and gender, one-character flags",
     "SET UTF-8\n"
     "SFX S Y 5\nSFX S 0 s [aeo]\nSFX S 0 es [lr]\nSFX S 0 es [^ó]n\nSFX S ión iones ión\nSFX S z ces z\n"
     "SFX G Y 2\nSFX G o a o\nSFX G o as o\n",
     "3\nperro/SG\ncanción/S\nlápiz/S\n", "utf-8", None,
     ["canciones", "canción", "lápices", "lápiz", "perra", "perras", "perro", "perros"]),
    ("ISO-8859-1 file, condition [^u]e",
     "SET ISO8859-1\nSFX G Y 2\nSFX G e a [^u]e\nSFX G 0 a [dlrz]\n",
     "3\njefe/G\nseñor/G\nbloque/G\n", "iso8859-1", None,
     ["bloque", "jefa", "jefe", "señor", "señora"]),
    ("long flags, a continuation followed only where wanted",
     "SET UTF-8\nFLAG long\nSFX Gg Y 1\nSFX Gg o a/Ss o\nSFX Ss Y 1\nSFX Ss 0 s .\nSFX Xx Y 1\nSFX Xx o ito/Ss o\n",
     "1\nblanco/GgXx\n", "utf-8", ("Gg", "Ss"),
     ["blanca", "blancas", "blanco"]),
    ("numeric flags with AF aliases",
     "SET UTF-8\nFLAG num\nAF 1\nAF 10,20\nSFX 10 Y 1\nSFX 10 0 s [aeiou]\nSFX 20 Y 1\nSFX 20 o a o\n",
     "1\nchico/1\n", "utf-8", None,
     ["chica", "chico", "chicos"]),
    ("a prefix, on the suffixed forms too when both allow the cross product",
     "SET UTF-8\nPFX p Y 1\nPFX p 0 re .\nSFX S Y 1\nSFX S 0 s .\n",
     "1\nforma/pS\n", "utf-8", None,
     ["forma", "formas", "reforma", "reformas"]),
    ("a prefix without the cross product, and its condition",
     "SET UTF-8\nPFX k N 2\nPFX k 0 im [bp]\nPFX k 0 in [^bp]\nSFX S Y 1\nSFX S 0 s .\n",
     "2\nposible/kS\nútil/kS\n", "utf-8", None,
     ["imposible", "inútil", "posible", "posibles", "útil", "útils"]),
    ("a stem that needs an affix is no word; a forbidden word is none",
     "SET UTF-8\nNEEDAFFIX N\nFORBIDDENWORD F\nSFX S Y 1\nSFX S 0 s .\n",
     "2\ngafa/NS\nmalo/FS\n", "utf-8", None,
     ["gafas"]),
]


class Affixes(unittest.TestCase):
    def test_small_dictionaries(self):
        for name, aff, dic, encoding, wanted, expected in CASES:
            with self.subTest(name):
                self.assertEqual(forms_of(aff, dic, encoding, wanted), expected)

    def test_paths_name_the_flags_that_made_a_form(self):
        aff = affixes.parse_aff("SET UTF-8\nPFX p Y 1\nPFX p 0 re .\nSFX S Y 1\nSFX S 0 s .\n".encode())
        self.assertEqual(affixes.expand("forma", ["p", "S"], aff, {"p", "S"}),
                         {"forma": {()}, "formas": {("S",)}, "reforma": {("p",)}, "reformas": {("p", "S")}})


if __name__ == "__main__":
    unittest.main()
