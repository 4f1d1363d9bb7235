# SPDX-License-Identifier: GPL-3.0-or-later
"""Affix files and word lists of the hunspell kind, and the forms they make.

Hunspell's .aff/.dic pair and aspell's affix file with its dumped master
list share one form: rule lines "SFX flag strip add[/continuation]
condition" (PFX alike) and stem lines "stem/flags".  Only what the Spanish
dictionaries use is read: SET, FLAG, AF, FULLSTRIP, NEEDAFFIX and its kin,
FORBIDDENWORD, and the rules.
"""

import codecs
import re
import unicodedata


class Affix:
    """One SFX or PFX rule line."""

    def __init__(self, kind, flag, strip, add, continuation, condition):
        self.kind = kind                  # "SFX" or "PFX"
        self.flag = flag
        self.strip = strip
        self.add = add
        self.continuation = continuation  # flags the affixed form carries on
        self.condition = condition        # compiled regex, anchored


class AffixFile:
    def __init__(self):
        self.encoding = "ISO8859-1"   # hunspell's default when SET is absent
        self.flag_mode = "char"
        self.aliases = []             # AF: flag sets referred to by number
        self.rules = {}               # flag -> list of Affix
        self.cross_product = {}       # flag -> bool
        self.fullstrip = False
        self.stem_not_a_word = set()  # NEEDAFFIX / ONLYINCOMPOUND flags
        self.forbidden = set()        # FORBIDDENWORD flags

    def kind_of(self, flag):
        """"SFX", "PFX" or None for a flag no rule has."""
        rules = self.rules.get(flag)
        return rules[0].kind if rules else None


class AffixError(Exception):
    """An affix file this reader cannot take."""


def codec_for(name):
    """Python codec for a hunspell SET name (e.g. ISO8859-1, microsoft-cp1251)."""
    name = name.strip()
    if name.lower().startswith("microsoft-"):
        name = name[len("microsoft-"):]
    try:
        return codecs.lookup(name).name
    except LookupError:
        raise AffixError(f"unknown SET encoding {name!r}") from None


def find_set_line(raw):
    """Encoding named by the SET line.

    The directive itself is ASCII, so scanning the bytes as Latin-1 finds it
    before we know how to decode the rest.
    """
    for line in raw.decode("latin-1").splitlines():
        fields = line.split()
        if len(fields) >= 2 and fields[0] == "SET":
            return fields[1]
    return "ISO8859-1"


def split_flags(text, mode):
    """Flag field -> list of flags, in the .aff's FLAG syntax."""
    if mode == "long":
        return [text[i:i + 2] for i in range(0, len(text), 2)]
    if mode == "num":
        return [f for f in text.split(",") if f]
    # "char" and "UTF-8": once decoded, one flag is one character.
    return list(text)


def condition_regex(cond):
    """Hunspell condition -> regex.

    A condition is a sequence of single characters, '.', [set] and [^set];
    nothing else is special, so every literal is escaped.
    """
    out = []
    i = 0
    while i < len(cond):
        c = cond[i]
        if c == ".":
            out.append(".")
        elif c == "[":
            j = cond.index("]", i)
            body = cond[i + 1:j]
            neg = body.startswith("^")
            chars = body[1:] if neg else body
            out.append("[" + ("^" if neg else "") + "".join(re.escape(ch) for ch in chars) + "]")
            i = j
        else:
            out.append(re.escape(c))
        i += 1
    return "".join(out)


def parse_aff(raw, encoding=None):
    """An affix file from its bytes; encoding overrides its SET line."""
    aff = AffixFile()
    aff.encoding = encoding or find_set_line(raw)
    text = raw.decode(codec_for(aff.encoding))
    lines = [ln.split() for ln in text.splitlines()]

    # Flags can be named before FLAG in principle; read FLAG first.
    for f in lines:
        if len(f) >= 2 and f[0] == "FLAG":
            aff.flag_mode = f[1]
    if aff.flag_mode not in ("char", "long", "num", "UTF-8"):
        raise AffixError(f"unsupported FLAG {aff.flag_mode!r}")

    remaining = {}  # flag -> rule lines still expected after its header
    aliases_left = None  # AF: the first line gives the count, the rest the sets
    for f in lines:
        if not f or f[0].startswith("#"):
            continue
        key = f[0]
        if key == "AF" and len(f) >= 2:
            if aliases_left is None:
                aliases_left = int(f[1])
            elif aliases_left > 0:
                aliases_left -= 1
                aff.aliases.append(split_flags(f[1], aff.flag_mode))
        elif key == "FULLSTRIP":
            aff.fullstrip = True
        elif key in ("NEEDAFFIX", "PSEUDOROOT", "ONLYINCOMPOUND") and len(f) >= 2:
            aff.stem_not_a_word.add(f[1])
        elif key == "FORBIDDENWORD" and len(f) >= 2:
            aff.forbidden.add(f[1])
        elif key in ("SFX", "PFX") and len(f) >= 4:
            flag = f[1]
            if remaining.get(flag, 0) == 0:
                # Header: SFX flag cross_product count
                aff.cross_product[flag] = f[2] == "Y"
                remaining[flag] = int(f[3])
                aff.rules.setdefault(flag, [])
                continue
            remaining[flag] -= 1
            strip = "" if f[2] == "0" else f[2]
            add, _, cont = f[3].partition("/")
            add = "" if add == "0" else add
            cont_flags = expand_flag_field(cont, aff) if cont else []
            cond = f[4] if len(f) >= 5 else "."
            pattern = condition_regex(cond)
            pattern = "(?:" + pattern + ")$" if key == "SFX" else "^(?:" + pattern + ")"
            aff.rules[flag].append(Affix(key, flag, strip, add, cont_flags, re.compile(pattern)))
    return aff


def expand_flag_field(field, aff):
    """A flag field, or its AF alias number when the .aff declares aliases."""
    if aff.aliases and field.isdigit():
        n = int(field)
        return aff.aliases[n - 1] if 1 <= n <= len(aff.aliases) else []
    return split_flags(field, aff.flag_mode)


MORPH_FIELD = re.compile(r"\s+\S\S:")


def dic_entries(raw, aff, encoding=None):
    """Yield (stem, flags) for each line of a .dic file or an aspell dump."""
    text = raw.decode(codec_for(encoding or aff.encoding))
    lines = text.splitlines()
    if lines and lines[0].strip().isdigit():
        lines = lines[1:]   # approximate entry count
    for line in lines:
        # Morphological fields follow a tab, or a blank and "xx:".
        line = line.split("\t", 1)[0]
        m = MORPH_FIELD.search(line)
        if m:
            line = line[:m.start()]
        line = line.strip()
        if not line:
            continue
        # The first '/' not written as "\/" starts the flags.
        m = re.search(r"(?<!\\)/", line)
        if m:
            stem, flags = line[:m.start()], line[m.end():]
        else:
            stem, flags = line, ""
        stem = stem.replace("\\/", "/")
        yield unicodedata.normalize("NFC", stem), expand_flag_field(flags, aff)


def apply_suffix(word, rule, fullstrip):
    """The suffixed form of word, or None when the rule does not apply.

    Like hunspell, the condition is tested on the word before stripping, and
    the strip must leave at least one letter unless FULLSTRIP is set.
    """
    if not (len(word) > len(rule.strip) or (fullstrip and len(word) == len(rule.strip))):
        return None
    if rule.strip and not word.endswith(rule.strip):
        return None
    if not rule.condition.search(word):
        return None
    return word[:len(word) - len(rule.strip)] + rule.add


def apply_prefix(word, rule, fullstrip):
    """The prefixed form of word, or None; the mirror of apply_suffix."""
    if not (len(word) > len(rule.strip) or (fullstrip and len(word) == len(rule.strip))):
        return None
    if rule.strip and not word.startswith(rule.strip):
        return None
    if not rule.condition.search(word):
        return None
    return rule.add + word[len(rule.strip):]


def expand(stem, flags, aff, wanted=None):
    """The forms that stem makes with those of its flags in wanted (all of
    them when wanted is None), and with the flags their rules carry on.

    Returns {form: set of flag paths}: () for the stem itself, ("S",) for a
    suffix, ("A", "S") for a suffix and the suffix its rule carries on, and
    a prefix flag in front when a prefix was applied, ("p", "S").  A prefix
    joins a suffixed form only when both flags allow the cross product, as
    in hunspell.  The stem is no form when a flag marks it as needing an
    affix; nothing is when a flag forbids the word.
    """
    if any(f in aff.forbidden for f in flags):
        return {}
    if wanted is None:
        wanted = set(aff.rules)
    out = {}

    def add(form, path):
        out.setdefault(form, set()).add(path)

    if not any(f in aff.stem_not_a_word for f in flags):
        add(stem, ())
    suffixed = []   # (form, path, cross product allowed)
    for flag in flags:
        if flag not in wanted or aff.kind_of(flag) != "SFX":
            continue
        for rule in aff.rules[flag]:
            first = apply_suffix(stem, rule, aff.fullstrip)
            if first is None:
                continue
            if not any(f in aff.stem_not_a_word for f in rule.continuation):
                add(first, (flag,))
                suffixed.append((first, (flag,), aff.cross_product.get(flag, False)))
            for cflag in rule.continuation:
                if cflag not in wanted or aff.kind_of(cflag) != "SFX":
                    continue
                for rule2 in aff.rules[cflag]:
                    if rule2.continuation:
                        continue
                    second = apply_suffix(first, rule2, aff.fullstrip)
                    if second is not None:
                        add(second, (flag, cflag))
                        suffixed.append((second, (flag, cflag), aff.cross_product.get(flag, False)))
    for flag in flags:
        if flag not in wanted or aff.kind_of(flag) != "PFX":
            continue
        cross = aff.cross_product.get(flag, False)
        for rule in aff.rules[flag]:
            # The condition is the stem's; the prefix then goes on the stem
            # and, with cross products, on each of its suffixed forms.
            if apply_prefix(stem, rule, aff.fullstrip) is None:
                continue
            if not any(f in aff.stem_not_a_word for f in flags):
                add(rule.add + stem[len(rule.strip):], (flag,))
            if not cross:
                continue
            for form, path, suffix_cross in suffixed:
                if suffix_cross and form.startswith(rule.strip):
                    add(rule.add + form[len(rule.strip):], (flag,) + path)
    return out
