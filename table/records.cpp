// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/file_stream.hpp"
#include "table/table_file.hpp"
#include "table/table_layout.hpp"
#include "ui/strings.hpp"

namespace quenador {

namespace {

// Where a record lies, worked out in 64 bits so that a record number from a
// header of any size cannot wrap; nothing when the record, whole, is out of
// reach of the 32-bit seek.
std::optional<std::uint32_t> record_offset(const TableFile& table, std::int32_t record_number) {
  const std::int64_t offset =
      static_cast<std::int64_t>(table.header_length) + static_cast<std::int64_t>(record_number) * table.record_length;
  const std::int64_t end = offset + table.record_length;
  if (offset < 0 || end > static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max()) + 1) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(offset);
}

bool field_in_range(const TableFile& table, std::int16_t field) {
  return field >= 0 && field < table.field_count && static_cast<std::size_t>(field) < table.fields.size();
}

// Pre: field_in_range. Nothing when the field does not lie whole inside the
// record buffer (a table built with lengths its descriptors cannot hold).
std::optional<std::size_t> field_offset(const TableFile& table, std::int16_t field) {
  std::size_t offset = 1;
  for (std::int16_t i = 0; i < field; ++i) offset += field_length(table, i);
  if (offset + field_length(table, field) > table.record.size()) return std::nullopt;
  return offset;
}

// Whether the records go through a conversion: the file's text is in
// another code page than the record buffer's 437.
bool converted(const TableFile& table) { return table.code_page && *table.code_page != CodePage::cp437; }

// A record of the file's code page as 437 writes it; a character that 437
// lacks shows as a question mark.
void convert_to_cp437(CodePage page, std::vector<std::uint8_t>& bytes) {
  for (std::uint8_t& b : bytes) b = to_cp437(page, b).value_or('?');
}

// The record buffer in the file's code page, in out; false when the code
// page lacks one of its characters.
bool convert_from_cp437(CodePage page, const std::vector<std::uint8_t>& record, std::vector<std::uint8_t>& out) {
  out.resize(record.size());
  for (std::size_t i = 0; i < record.size(); ++i) {
    const std::optional<std::uint8_t> b = from_cp437(page, record[i]);
    if (!b) return false;
    out[i] = *b;
  }
  return true;
}

}  // namespace

std::uint8_t field_length(const TableFile& table, std::int16_t field) {
  if (!field_in_range(table, field)) return 0;
  return table.fields[static_cast<std::size_t>(field)][field_length_at];
}

char field_type(const TableFile& table, std::int16_t field) {
  if (!field_in_range(table, field)) return '\0';
  return static_cast<char>(table.fields[static_cast<std::size_t>(field)][type_at]);
}

bool read_record(TableFile& table, std::int32_t record_number) {
  if (record_number < 0 || record_number >= table.record_count || !table.file.stream) return false;
  const std::optional<std::uint32_t> offset = record_offset(table, record_number);
  if (!offset) return false;
  // Read aside, so that a short read (a header that promises more records
  // than the file holds) leaves the buffer as it was. The side buffer is
  // kept with the table: a search reads thousands of records.
  std::vector<std::uint8_t>& bytes = table.incoming;
  bytes.resize(table.record.size());
  FileStream& stream = *table.file.stream;
  if (!seek_to(stream, *offset) || read_bytes(stream, bytes.data(), bytes.size()) != bytes.size()) return false;
  if (converted(table)) convert_to_cp437(*table.code_page, bytes);
  table.record.swap(bytes);
  return true;
}

void keep_record(TableFile& table, const std::uint8_t* bytes) {
  if (bytes == nullptr || bytes == table.record.data()) return;
  std::copy_n(bytes, table.record.size(), table.record.begin());
}

namespace {

// How many records, from the first, lie whole within the first size bytes
// of the file and within reach of the 32-bit seek, as record_offset wants
// them; at most the count of the header. Pre: the record buffer is not empty.
std::int32_t whole_records_within(const TableFile& table, std::uint64_t size) {
  const std::uint64_t reach = std::min<std::uint64_t>(size, std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1);
  const auto start = static_cast<std::uint64_t>(table.header_length);
  if (reach <= start) return 0;
  const std::uint64_t whole = (reach - start) / table.record.size();
  return static_cast<std::int32_t>(std::min<std::uint64_t>(whole, static_cast<std::uint64_t>(table.record_count)));
}

}  // namespace

RecordsInPlace records_in_place(const TableFile& table) {
  RecordsInPlace records{.cuts = bytes_in_memory_cuts()};
  if (!table.file.stream || table.record.empty() || table.record_count <= 0 || converted(table)) return records;
  const std::span<const unsigned char> bytes = contents_in_memory(*table.file.stream);
  const std::int32_t count = whole_records_within(table, bytes.size());
  if (count == 0) return records;
  records.first = bytes.data() + table.header_length;
  records.record_length = table.record.size();
  records.count = count;
  records.table = &table;
  return records;
}

bool records_in_place_changed(const RecordsInPlace& records) { return bytes_in_memory_cuts() != records.cuts; }

bool confirm_record_in_place(const RecordsInPlace& records, std::int32_t r) {
  const auto end = static_cast<std::uint64_t>(records.table->header_length) +
                   (static_cast<std::uint64_t>(r) + 1) * records.record_length;
  return confirm_in_memory(*records.table->file.stream, end);
}

std::int32_t records_held(const TableFile& table) {
  if (!table.file.stream || table.record.empty() || table.record_count <= 0) return 0;
  const std::optional<std::uint64_t> size = stream_size(*table.file.stream);
  if (!size) return table.record_count;  // no telling: the reads will say
  return whole_records_within(table, *size);
}

bool records_past_count(const TableFile& table) {
  if (!table.file.stream || table.record.empty() || table.record_count < 0) return false;
  const std::optional<std::uint64_t> size = stream_size(*table.file.stream);
  const auto start = static_cast<std::uint64_t>(table.header_length);
  if (!size || *size <= start) return false;
  // One record past the count is what an append cut short before its
  // header leaves: never counted, so never told saved.
  return (*size - start) / table.record.size() > static_cast<std::uint64_t>(table.record_count) + 1;
}

bool table_file_changed(const TableFile& table) {
  return !table.file.stream || stream_file_changed(*table.file.stream, table.file.name);
}

bool table_file_may_have_changed(const TableFile& table) {
  return !table.file.stream || !stream_file_settled(*table.file.stream) || table_file_changed(table);
}

namespace {

// count records of bytes, as the file holds them, after the last one with
// one seek and one write; first_number is then the number of the first.
bool write_after_last(TableFile& table, std::span<const std::uint8_t> bytes, std::size_t count,
                      std::int32_t& first_number) {
  if (!table.writable || !table.file.stream || count == 0 ||
      count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - table.record_count)) {
    return false;
  }
  const auto last = static_cast<std::int32_t>(table.record_count + static_cast<std::int32_t>(count) - 1);
  const std::optional<std::uint32_t> offset = record_offset(table, table.record_count);
  if (!offset || !record_offset(table, last)) return false;
  FileStream& stream = *table.file.stream;
  // Looked at before the first append of an opened table; the records
  // appended after it, and those of a table made here, follow on whole.
  if (!table.changed) {
    const std::optional<std::uint64_t> size = stream_size(stream);
    if (!size || *size < *offset) return false;
  }
  // After a failed seek the write would land wherever the stream stood, on
  // top of a record or the header.
  if (!seek_to(stream, *offset)) return false;
  if (write_bytes(stream, bytes.data(), bytes.size()) != bytes.size()) return false;
  first_number = table.record_count;
  table.record_count += static_cast<std::int32_t>(count);
  table.changed = true;
  return true;
}

}  // namespace

bool append_record(TableFile& table, std::int32_t& record_number) {
  // A table in a code page that the program does not know is never
  // written; in one it knows, the record goes in that code page.
  if (!table.code_page) return false;
  const std::vector<std::uint8_t>* bytes = &table.record;
  if (converted(table)) {
    if (!convert_from_cp437(*table.code_page, table.record, table.incoming)) return false;
    bytes = &table.incoming;
  }
  return write_after_last(table, *bytes, 1, record_number);
}

bool append_records(TableFile& table, std::span<const std::uint8_t> bytes, std::int32_t& first_number) {
  const std::size_t length = table.record.size();
  if (length == 0 || bytes.size() % length != 0) return false;
  // The bytes go out as they are: only a table in code page 437 takes them.
  if (!table.code_page || converted(table)) return false;
  return write_after_last(table, bytes, bytes.size() / length, first_number);
}

bool get_field(const TableFile& table, std::int16_t field, std::string& dest) {
  if (!field_in_range(table, field)) return false;
  const std::optional<std::size_t> offset = field_offset(table, field);
  if (!offset) return false;
  const auto* from = reinterpret_cast<const char*>(table.record.data() + *offset);
  dest.assign(from, field_length(table, field));
  return true;
}

bool put_field(TableFile& table, std::int16_t field, std::string_view value) {
  if (!field_in_range(table, field)) return false;
  const std::optional<std::size_t> offset = field_offset(table, field);
  if (!offset) return false;
  // The value ends at its first NUL, as a string of the program does; one
  // longer than the field is cut to the field.
  value = up_to_nul(value);
  const std::size_t n = std::min<std::size_t>(value.size(), field_length(table, field));
  std::copy_n(value.begin(), n, table.record.begin() + static_cast<std::ptrdiff_t>(*offset));
  return true;
}

std::string numeric_field_text(std::int64_t value, std::size_t width) {
  const std::string digits = std::to_string(value);
  return std::string(width > digits.size() ? width - digits.size() : 0, ' ') + digits;
}

}  // namespace quenador
