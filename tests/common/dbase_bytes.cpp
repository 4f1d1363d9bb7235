// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/common/dbase_bytes.hpp"

#include <algorithm>

#include "tests/common/file_contents.hpp"

namespace quenador::test_support {

namespace {

// Little-endian, as every number of the format.
void put_number(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string dbase_bytes(const DbaseImage& image) {
  std::string bytes(32, '\0');
  bytes[0] = static_cast<char>(image.version);
  bytes[1] = static_cast<char>(image.year);
  bytes[2] = static_cast<char>(image.month);
  bytes[3] = static_cast<char>(image.day);
  unsigned fields_length = 0;
  for (const FieldLayout& f : image.fields) fields_length += static_cast<unsigned>(f.length);
  const auto records = static_cast<std::int32_t>(image.records.size());
  const auto header_length = static_cast<std::uint16_t>(32 + 32 * image.fields.size() + 1 + image.padding);
  put_number(bytes, 4, static_cast<std::uint32_t>(image.record_count.value_or(records)), 4);
  put_number(bytes, 8, image.header_length.value_or(header_length), 2);
  put_number(bytes, 10, image.record_length.value_or(static_cast<std::uint16_t>(1 + fields_length)), 2);
  for (const FieldLayout& f : image.fields) {
    std::string descriptor(32, '\0');
    std::copy(f.name.begin(), f.name.end(), descriptor.begin());
    descriptor[11] = f.type;
    descriptor[16] = static_cast<char>(f.length);
    bytes += descriptor;
  }
  bytes += '\x0D';
  bytes.append(image.padding, '\0');
  for (const std::string& r : image.records) bytes += r;
  return bytes;
}

std::string dbase_record(const std::vector<FieldLayout>& fields, const std::vector<std::string>& values, char flag) {
  std::string record(1, flag);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::string value = i < values.size() ? values[i] : std::string();
    value.resize(static_cast<std::size_t>(fields[i].length), ' ');
    record += value;
  }
  return record;
}

void write_table(const std::string& path, const std::vector<FieldLayout>& fields,
                 const std::vector<RawRecord>& records) {
  DbaseImage image;
  image.fields = fields;
  for (const RawRecord& r : records) image.records.push_back(dbase_record(fields, r.values, r.flag));
  write_file(path, dbase_bytes(image));
}

}  // namespace quenador::test_support
