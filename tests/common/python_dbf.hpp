// SPDX-License-Identifier: GPL-3.0-or-later
// The distribution's python-dbf, run from a test through python_dbf.py (in
// this folder): the interoperability tests read our tables back with it and
// have it write tables for us to read.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quenador::test_support {

class PythonDbf {
 public:
  // The first python that has the dbf module: QUENADOR_PYTHON when set,
  // else the one on the path, else the distribution's own; nothing when
  // none has it.
  static std::optional<PythonDbf> find();

  // The python that has the module, for a program of a test's own.
  const std::string& interpreter() const { return python_; }

  // The code page of the text as python-dbf names it ("cp437", "cp1252"),
  // or own_code_page: the one the table's header names, as python-dbf takes
  // it when it is given none.
  static constexpr const char* own_code_page = "own";

  // A line "field<TAB>name<TAB>type<TAB>length<TAB>decimals" per field, then
  // "record<TAB>value..." per record, values as python-dbf gives them
  // (character fields unstripped), in UTF-8; nothing when it fails.
  std::optional<std::string> dump(const std::string& path, const std::string& codepage = "cp437") const;

  // The values of the records of a dump, one record a line, tab-separated.
  std::optional<std::string> records(const std::string& path, const std::string& codepage = "cp437") const;

  // A dBASE III table of fields (python-dbf's list, "NAME C(9); NUMBER
  // N(5,0)") with one record per entry of records, its values UTF-8 and
  // separated by tabs, numbers as integers, dates as
  // YYYYMMDD; its header names the code page.
  bool write(const std::string& path, const std::string& fields, const std::vector<std::string>& records,
             const std::string& codepage = "cp437") const;

 private:
  explicit PythonDbf(std::string python) : python_(std::move(python)) {}
  std::string command(const std::string& codepage, const std::string& arguments) const;

  std::string python_;
};

}  // namespace quenador::test_support
