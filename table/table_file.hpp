// SPDX-License-Identifier: GPL-3.0-or-later
// dBASE III table files: a 32-byte header, a 32-byte descriptor per field, a
// 0x0D terminator, then fixed-length records that each begin with a deletion
// flag. Numbers are little-endian. The dictionary tables are only read; the
// problems table is read, created and appended to.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/code_pages.hpp"
#include "ui/file_open.hpp"

namespace quenador {

using TableHeader = std::array<std::uint8_t, 32>;
using FieldDesc = std::array<std::uint8_t, 32>;

// What a reader that makes many lookups in a table builds over its records
// as it goes and keeps while the table is open (the dictionary lookup keeps
// a filter of the keys there); the table layer only holds it.
struct TableAid {
  virtual ~TableAid() = default;
};

struct TableFile {
  FileHandle file;
  TableHeader header{};
  std::vector<FieldDesc> fields;      // exactly as in the file
  std::vector<std::uint8_t> record;   // record_length bytes: the record last read or being built
  std::vector<std::uint8_t> incoming;  // where a record is read before it replaces the one in record
  std::int16_t field_count = 0;
  std::int32_t record_count = 0;
  bool changed = false;
  bool writable = false;
  std::int32_t header_length = 0;
  std::uint16_t record_length = 0;
  std::unique_ptr<TableAid> aid;
  // The code page of the file's text, told by the header's language driver
  // byte. The record buffer holds code page 437 whatever the file's is:
  // records are converted as they are read and as they are appended.
  // Nothing for a code page the program does not know: such a table is
  // read as it is stored, and never written.
  std::optional<CodePage> code_page = CodePage::cp437;
};

using TablePtr = std::unique_ptr<TableFile>;

// Each reports its own failures on the status area and then gives nothing,
// always once every lock it took is let go: an alert never keeps another
// instance of the program waiting. A table opened for update is held under
// an exclusive lock until it is closed, and its header is read under it:
// another instance of the program saving into the same table waits for it,
// a few seconds at most, and is then told that the table is in use. A
// table in a code page the program cannot write is not opened for update.
// A table opened read-only is held in memory as holding says: a copy taken
// when it is opened, or, for a reader that looks at few of many records (the
// dictionary lookup), a map of the file (see file_stream.hpp).
TablePtr open_table(std::string_view name, bool for_update, Holding holding = Holding::copy);
// names: the field names; types, lengths and decimals parallel to them.
// The new table is written aside, synced and only then put at the name
// (asking before it goes over a file that holds something, or with
// Overwrite::never never going over one); it is locked as one opened for
// update. Nothing, and no message, when a file took the name while the table
// was being made (another instance of the program made the same table at
// the same moment), or was there with Overwrite::never: the caller may open
// that one.
TablePtr create_table(std::string_view name, const std::vector<std::string>& names, std::string_view types,
                      const std::vector<std::int16_t>& lengths, const std::vector<std::int16_t>& decimals,
                      Overwrite overwrite = Overwrite::ask);
// Brings the header up to date when the table was changed (date, record
// count), flushes it to the disk, and closes, which lets go of the lock.
// False when that update, the flush or the close failed, so that a caller
// that saved something can tell the user; nothing is shown here.
bool close_table(TablePtr table);
// How a close went, for a caller that must tell a record that is in the
// file from one that is not: closed, all on the disk; unconfirmed, the
// header and every record written and the file closed, but the disk did
// not confirm them (fsync failed); failed, something was not written.
enum class TableClosed { closed, unconfirmed, failed };
TableClosed close_table_telling(TablePtr table);
// The alert for a file that is no table of the kind wanted: open_table's
// own, and the search's for a dictionary table whose fields do not fit.
void alert_bad_format(std::string_view name);
// The language driver byte of a table about to be written (header byte 29),
// and the code page it gives the table's text; from the next append on.
void set_language_driver(TableFile& table, std::uint8_t language_driver);
// The code page that a language driver byte stands for, as dBASE, GDAL and
// python-dbf name them; nothing for one the program does not know.
std::optional<CodePage> code_page_of_driver(std::uint8_t language_driver);

TablePtr new_table_handle();
void free_table_handle(TablePtr table);

// byte order 1: little-endian, 0: big-endian.
std::int16_t get_int16(const std::uint8_t* buffer, int little_endian);
std::int16_t put_int16(std::uint8_t* buffer, std::int16_t value, int little_endian);
std::int32_t get_int32(const std::uint8_t* buffer, int little_endian);
std::int32_t put_int32(std::uint8_t* buffer, std::int32_t value, int little_endian);
void swap_bytes(std::uint8_t& a, std::uint8_t& b);

int current_year();
int current_month();
int current_day();

// Records and fields (record numbers from 0, field indexes from 0).
std::uint8_t field_length(const TableFile& table, std::int16_t field);
// The type letter of the field (C, N, ...); 0 for an index outside the fields.
char field_type(const TableFile& table, std::int16_t field);
// False, the buffer unchanged, for a number outside the records or a record
// the file does not hold whole.
bool read_record(TableFile& table, std::int32_t record_number);
// False, nothing counted, for a read-only table or a failed seek or write,
// for a file shorter than the records its header counts (a record written
// after them would leave a hole of made-up records, as large as the count
// says, and make them count), and for a record with a character that the
// table's code page lacks.
bool append_record(TableFile& table, std::int32_t& record_number);
// Appends the records of bytes, record_length bytes each, after the last
// one with one seek and one write, as append_record would one by one:
// first_number is then the number of the first of them. False, nothing
// counted, as append_record, and for a table in another code page than 437
// (the bytes are written as they are).
bool append_records(TableFile& table, std::span<const std::uint8_t> bytes, std::int32_t& first_number);
// The records that the table's file holds whole, in place, for a caller that
// looks at thousands of them and keeps one: record r, for r below count, is
// the record_length bytes at first + r * record_length, as read_record
// would put them in the record buffer. count is 0 when the file is not held
// in memory; the records from count on are read_record's. Valid until the
// close. The caller makes the one it keeps the content of the record buffer
// with keep_record. None of a table whose records are converted as they
// are read (another code page than 437).
//
// A table held as a map may be cut short by another program while it is
// read: record_in_place gives a record only while the file holds it, and
// once records_in_place_changed says so, the records in place are fewer and
// are taken again.
struct RecordsInPlace {
  const std::uint8_t* first = nullptr;
  std::size_t record_length = 0;
  std::int32_t count = 0;
  const TableFile* table = nullptr;
  std::uint32_t cuts = 0;  // bytes_in_memory_cuts() when they were taken
};
RecordsInPlace records_in_place(const TableFile& table);
bool records_in_place_changed(const RecordsInPlace& records);
// Whether the file still holds record r (below count) whose bytes begin or
// end with 0, as those a cut leaves in a map do.
bool confirm_record_in_place(const RecordsInPlace& records, std::int32_t r);
// Record r, below count; nothing when the file no longer holds it.
inline const std::uint8_t* record_in_place(const RecordsInPlace& records, std::int32_t r) {
  const std::uint8_t* record = records.first + static_cast<std::size_t>(r) * records.record_length;
  if (record[0] != 0 && record[records.record_length - 1] != 0) return record;
  return confirm_record_in_place(records, r) ? record : nullptr;
}
// Makes bytes (a record in place, or the record buffer itself) the content
// of the record buffer.
void keep_record(TableFile& table, const std::uint8_t* bytes);
// How many of the records that the header counts the file holds whole, from
// the first: fewer when the file was cut short, or another program is still
// writing it. Records from there on cannot be read.
std::int32_t records_held(const TableFile& table);
// Whether the file holds whole records after the header that the header
// does not count, more than the one that an append cut short between its
// record and its header leaves: a count from a header that is not this
// file's, over records that an append would write over.
bool records_past_count(const TableFile& table);
// Whether the file of the table's name is no longer the one it was opened
// on, so that a caller that keeps it open should open it afresh.
bool table_file_changed(const TableFile& table);
// The same, and true as well for a file that had changed shortly before it
// was opened, which may have changed again since without its times moving
// (stream_file_settled): a caller that keeps a table from one piece of
// work to the next opens such a one afresh.
bool table_file_may_have_changed(const TableFile& table);
// Copies the field and a NUL; dest receives exactly field_length bytes.
bool get_field(const TableFile& table, std::int16_t field, std::string& dest);
// The value ends at its first NUL; one longer than the field is cut to it.
// The bytes of the field past a shorter value keep what they held.
bool put_field(TableFile& table, std::int16_t field, std::string_view value);
// A whole number as a numeric field of that width holds it: its digits at
// the right end, blanks before them. One wider than the field is given
// whole (put_field then cuts it).
std::string numeric_field_text(std::int64_t value, std::size_t width);

}  // namespace quenador
