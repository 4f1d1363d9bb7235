// SPDX-License-Identifier: GPL-3.0-or-later
// dBASE III tables written byte by byte, as the format
// describes them, so that a test can hand the program a table of any form,
// malformed ones included, without going through the code under test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quenador::test_support {

// A field: its name (up to ten characters), its length and its type
// letter (C, a character field, unless told otherwise).
struct FieldLayout {
  std::string name;
  int length;
  char type = 'C';
};

// A table as a test wants it, well formed unless told otherwise.
struct DbaseImage {
  std::uint8_t version = 0x03;
  std::uint8_t year = 98, month = 2, day = 14;  // the last update, the year from 1900
  std::vector<FieldLayout> fields;
  std::vector<std::string> records;           // whole records, deletion flag included
  std::optional<std::int32_t> record_count;   // the header's; else records.size()
  std::optional<std::uint16_t> header_length;  // else 32 + 32 n + 1 + padding
  std::optional<std::uint16_t> record_length;  // else 1 + the field lengths
  std::size_t padding = 0;                     // bytes between the terminator and record 0
};

// The header, a descriptor per field, the terminator, the padding and the
// records: no end-of-file mark.
std::string dbase_bytes(const DbaseImage& image);

// A record of the fields: the flag (' ' live, '*' deleted), then each value
// padded with blanks or cut to its field; values missing are blank.
std::string dbase_record(const std::vector<FieldLayout>& fields, const std::vector<std::string>& values,
                         char flag = ' ');

// A record by its values, as write_table takes them.
struct RawRecord {
  std::vector<std::string> values;  // CP437, padded with blanks to their fields
  char flag = ' ';                  // '*' marks a deleted record
};

// A well-formed table of these fields and records as the whole of the file
// at path.
void write_table(const std::string& path, const std::vector<FieldLayout>& fields,
                 const std::vector<RawRecord>& records);

}  // namespace quenador::test_support
