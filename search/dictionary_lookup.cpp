#include "search/dictionary_lookup.hpp"

#include "text/letter_order.hpp"
#include "ui/strings.hpp"

namespace quenador {

std::string& replace_char(std::string& s, char from, char to) {
  for (std::size_t i = 0; i < s.size() && s[i] != '\0'; ++i) {
    if (s[i] != from) continue;
    if (to == '\0') {
      s.resize(i);
      break;
    }
    s[i] = to;
  }
  return s;
}

std::string& read_record_key(TableFile& table, std::int32_t record_number, std::string& buffer) {
  if (!read_record(table, record_number) || !get_field(table, 0, buffer)) {
    buffer.clear();
    return buffer;
  }
  return replace_char(buffer, ' ', '\0');
}

namespace {

// compare_words of key and the key of a record as read_record_key gives it
// (field 0, of length bytes, cut at its first blank), compared in place: a
// search compares thousands of records.
int compare_with_key_field(const std::uint8_t* record, std::size_t length, const char* key) {
  const char* field = reinterpret_cast<const char*>(record) + 1;
  for (std::size_t i = 0;; ++i) {
    const char a = key[i];
    const char b = i < length && field[i] != ' ' ? field[i] : '\0';
    if (a == '\0' && b == '\0') return 0;
    const int d = compare_chars(a, b);
    if (d != 0) return d;
  }
}

// One probe: the sign of key against the key of a record. A record that
// cannot be read equals no key, not even one that a NUL in the problem has
// cut to nothing, so that a match is always a record that was read. last
// follows the record that read_record would have left in the buffer.
int probe_record(TableFile& table, std::int32_t record_number, const std::string& key, bool key_field_in_record,
                 std::size_t length, const std::uint8_t*& last) {
  const std::uint8_t* record = peek_record(table, record_number);
  if (record != nullptr) last = record;
  if (record == nullptr || !key_field_in_record) {
    const int d = compare_words(key.c_str(), "");
    return d != 0 ? d : 1;
  }
  return compare_with_key_field(record, length, key.c_str());
}

}  // namespace

std::int32_t find_key_record(TableFile& table, const std::string& key) {
  if (table.record_count <= 0) return -1;
  const std::size_t length = field_length(table, 0);
  const bool key_field_in_record = table.field_count >= 1 && 1 + length <= table.record.size();
  const std::uint8_t* last = nullptr;
  std::int32_t low = 0;
  std::int32_t high = table.record_count - 1;
  std::int32_t probe = 0;
  int d = 0;

  // low and high move to the probe itself, never past it, so the loop ends
  // with them equal or adjacent and both are probed after it. It stops at
  // the first probe that matches, so the record last read is the match.
  do {
    probe = low + (high - low) / 2;
    d = probe_record(table, probe, key, key_field_in_record, length, last);
    if (d > 0) {
      low = probe;
    } else if (d < 0) {
      high = probe;
    }
  } while (d != 0 && high - low > 1);

  if (d != 0) {
    probe = low;
    d = probe_record(table, probe, key, key_field_in_record, length, last);
  }
  if (d != 0) {
    probe = high;
    d = probe_record(table, probe, key, key_field_in_record, length, last);
  }
  // The record buffer ends as the plain reads would have left it.
  keep_record(table, last);
  return d == 0 ? probe : -1;
}

bool find_key(TableFile& table, const std::string& key) { return find_key_record(table, key) >= 0; }

}  // namespace quenador
