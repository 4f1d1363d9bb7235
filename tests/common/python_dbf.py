# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads and writes dBASE III tables with python-dbf, for the interoperability
tests (python_dbf.cpp runs it).

  python_dbf.py [--codepage CP] dump PATH
      Prints "field<TAB>name<TAB>type<TAB>length<TAB>decimals" per field, then
      "record<TAB>value..." per record, values as python-dbf gives them
      (character fields unstripped), in UTF-8.
  python_dbf.py [--codepage CP] write PATH FIELDS RECORD...
      Creates a dBASE III table with FIELDS (python-dbf's field list, e.g.
      "NAME C(9); NUMBER N(5,0)") and one record per RECORD argument, its
      values separated by tabs; numeric fields are given as integers, date
      fields as YYYYMMDD.
The code page is CP (python-dbf's name of it), cp437 when none is given;
"own" reads a table in the code page its header names, as python-dbf does
when it is given none.
"""
import sys

import dbf


def dump(path, codepage):
    table = dbf.Table(path, codepage=codepage)
    table.open(dbf.READ_ONLY)
    for name in table.field_names:
        kind, length, decimals, _ = table.field_info(name)
        print("field\t%s\t%s\t%d\t%d" % (name.upper(), chr(kind), length, decimals))
    for record in table:
        print("\t".join(["record"] + [str(value) for value in record]))
    table.close()


def value_of(kind, text):
    """A value as python-dbf takes it: numbers as integers, dates from YYYYMMDD."""
    if kind == "N":
        return int(text)
    if kind == "D":
        return dbf.Date(int(text[:4]), int(text[4:6]), int(text[6:8]))
    return text


def write(path, fields, records, codepage):
    table = dbf.Table(path, fields, dbf_type="db3", codepage=codepage)
    table.open(dbf.READ_WRITE)
    kinds = [chr(table.field_info(name)[0]) for name in table.field_names]
    for record in records:
        values = record.split("\t")
        table.append(tuple(value_of(k, v) for k, v in zip(kinds, values)))
    table.close()


def main(argv):
    sys.stdout.reconfigure(encoding="utf-8")
    codepage = "cp437"
    if len(argv) >= 3 and argv[1] == "--codepage":
        codepage = None if argv[2] == "own" else argv[2]
        argv = argv[:1] + argv[3:]
    if len(argv) == 3 and argv[1] == "dump":
        dump(argv[2], codepage)
    elif len(argv) >= 4 and argv[1] == "write":
        write(argv[2], argv[3], argv[4:], codepage)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
