# SPDX-License-Identifier: GPL-3.0-or-later
"""The letters a word of the list is written in, and its plain spelling."""

import re

MIN_LETTERS = 5
MAX_LETTERS = 9

# Lower-case letters of the Spanish alphabet, with the accented vowels and ü.
SPANISH_LOWER = re.compile(r"[a-zñáéíóúü]+")

_PLAIN = str.maketrans("áéíóúü", "aeiouu")


def plain(word):
    """The word without accents (ñ stays): how a list without accents writes it."""
    return word.translate(_PLAIN)


def is_spanish_word(word):
    """Written only in lower-case Spanish letters."""
    return bool(SPANISH_LOWER.fullmatch(word))


def is_kept_word(word, min_letters=MIN_LETTERS):
    return min_letters <= len(word) <= MAX_LETTERS and is_spanish_word(word)


def is_infinitive(word):
    return word.endswith(("ar", "er", "ir", "ír"))
