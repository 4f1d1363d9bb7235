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

// The sign of key against the key of a record. A record that cannot be read
// equals no key, not even one that a NUL in the problem has cut to nothing,
// so that a match always leaves its own record in the buffer.
int compare_with_record(TableFile& table, std::int32_t record_number, const std::string& key,
                        std::string& buffer) {
  if (!read_record(table, record_number) || !get_field(table, 0, buffer)) {
    buffer.clear();
    const int d = compare_words(key.c_str(), "");
    return d != 0 ? d : 1;
  }
  return compare_words(key.c_str(), replace_char(buffer, ' ', '\0').c_str());
}

}  // namespace

std::int32_t find_key_record(TableFile& table, const std::string& key) {
  if (table.record_count <= 0) return -1;
  std::string buffer = new_string(dictionary_field_max);
  std::int32_t low = 0;
  std::int32_t high = table.record_count - 1;
  std::int32_t probe = 0;
  int d = 0;

  // low and high move to the probe itself, never past it, so the loop ends
  // with them equal or adjacent and both are probed after it. It stops at
  // the first probe that matches, so the record in the buffer is the match.
  do {
    probe = low + (high - low) / 2;
    d = compare_with_record(table, probe, key, buffer);
    if (d > 0) {
      low = probe;
    } else if (d < 0) {
      high = probe;
    }
  } while (d != 0 && high - low > 1);

  if (d != 0) {
    probe = low;
    d = compare_with_record(table, probe, key, buffer);
  }
  if (d != 0) {
    probe = high;
    d = compare_with_record(table, probe, key, buffer);
  }
  return d == 0 ? probe : -1;
}

bool find_key(TableFile& table, const std::string& key) { return find_key_record(table, key) >= 0; }

}  // namespace quenador
