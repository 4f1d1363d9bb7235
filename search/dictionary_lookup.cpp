// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/dictionary_lookup.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "search/best_known.hpp"
#include "search/key_filter.hpp"
#include "text/cp437_literal.hpp"
#include "text/letter_order.hpp"
#include "ui/status.hpp"
#include "ui/strings.hpp"

namespace quenador {

using namespace literals;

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

// A record without a key field (none, or one that does not lie inside the
// record) has the empty key, which equals no key, not even the empty one.
int key_against_no_key(const char* key) {
  const int d = compare_words(key, "");
  return d != 0 ? d : 1;
}

// compare_words of a key and the key of a record as read_record_key gives
// it (field 0, of length bytes, cut at its first blank), compared in place,
// with the key weighed once for all the probes of a lookup. It rests on NUL
// being the only byte of weight 0: a letter of the key never weighs what the
// end of a stored key (NUL or blank) weighs, so the first difference of
// weight decides, and the ends need no test. Where the record holds eight
// bytes from the key on, the bytes that equal the key's are passed over eight
// at a time (a blank in the key, which weighs other than the blank that ends
// a stored key, rules that out).
class WeighedKey {
 public:
  WeighedKey(const char* key, std::size_t length, std::size_t record_length)
      : key_(key), size_(std::strlen(key)), length_(length), common_(std::min(size_, length)) {
    for (std::size_t i = 0; i < std::min(size_, weighed); ++i) weights_[i] = collation_weights[byte_of(key[i])];
    head_size_ = std::min<std::size_t>(common_, 8);
    wide_ = std::endian::native == std::endian::little && record_length >= 1 + 8 && head_size_ > 0 &&
            std::memchr(key, ' ', size_) == nullptr;
    if (wide_) {
      std::memcpy(&head_, key, head_size_);
      head_mask_ = head_size_ == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * head_size_)) - 1;
    }
  }

  int compare_with_key_field(const std::uint8_t* record) const {
    const std::uint8_t* field = record + 1;
    std::size_t i = 0;
    if (wide_) {
      std::uint64_t stored = 0;
      std::memcpy(&stored, field, 8);
      std::uint64_t diff = (stored ^ head_) & head_mask_;
      while (diff != 0) {
        // Bytes that differ but weigh the same (an accented letter and its
        // plain one) go on to the next difference.
        const auto j = static_cast<std::size_t>(std::countr_zero(diff) / 8);
        const int d = key_weight(j) - stored_weight(field[j]);
        if (d != 0) return d;
        diff &= ~((std::uint64_t{0x100} << (8 * j)) - 1);
      }
      i = head_size_;
    }
    for (; i < common_; ++i) {
      const int d = key_weight(i) - stored_weight(field[i]);
      if (d != 0) return d;
    }
    if (size_ < length_) return -stored_weight(field[size_]);  // the key's NUL against the field
    if (size_ > length_) return key_weight(length_);           // a letter against the field's end
    return 0;
  }

 private:
  // Keys are at most nine letters; a longer one is weighed as it goes.
  static constexpr std::size_t weighed = 16;

  int key_weight(std::size_t i) const {
    return i < weighed ? int{weights_[i]} : int{collation_weights[byte_of(key_[i])]};
  }
  static int stored_weight(std::uint8_t b) { return b == ' ' ? 0 : int{collation_weights[b]}; }

  const char* key_;
  std::size_t size_;
  std::size_t length_;
  std::size_t common_;
  std::array<std::uint8_t, weighed> weights_{};
  bool wide_ = false;
  std::size_t head_size_ = 0;
  std::uint64_t head_ = 0;
  std::uint64_t head_mask_ = 0;
};

// The probes of one lookup. A record that cannot be read (one past the end
// of a file cut short) is greater than every key, even one that a NUL in
// the problem has cut to nothing: the search then keeps to the records the
// file holds, which are sorted, and a match is always a record that was
// read. The records the file holds whole are looked at in place. Their key
// field lies inside them: open_table takes no table whose records do not
// hold exactly their fields.
class Prober {
 public:
  Prober(TableFile& table, const std::string& key)
      : table_(table),
        key_(key.c_str()),
        length_(field_length(table, 0)),
        in_place_(records_in_place(table)),
        weighed_key_(key_, length_, table.record.size()) {}

  Prober(const Prober&) = delete;
  Prober& operator=(const Prober&) = delete;

  // The sign of the key against the key of the record.
  int probe(std::int32_t record_number) {
    const std::uint8_t* record = nullptr;
    if (record_number < in_place_.count) {
      record = record_in_place(in_place_, record_number);
      // Another program cut the file short, and the reading met its new
      // end: the records in place are fewer, and this one is probed again.
      if (records_in_place_changed(in_place_)) {
        in_place_ = records_in_place(table_);
        return probe(record_number);
      }
    } else {
      record = read_record(table_, record_number) ? table_.record.data() : nullptr;
    }
    if (record == nullptr) return -1;
    last_ = record;
    return weighed_key_.compare_with_key_field(record);
  }

  // The record probed last (after a match, the match) into the record
  // buffer, where the caller takes the word from.
  void keep_last() { keep_record(table_, last_); }

 private:
  TableFile& table_;
  const char* key_;
  std::size_t length_;
  RecordsInPlace in_place_;
  WeighedKey weighed_key_;
  const std::uint8_t* last_ = nullptr;
};

// Keys out of order, or records repeated, told once for each table's name.
std::set<std::string>& told_disorder() {
  static std::set<std::string> told;
  return told;
}

void tell_disorder(const TableFile& table, bool out_of_order) {
  const std::string key = table.file.name + (out_of_order ? "<" : "=");
  if (!told_disorder().insert(key).second) return;
  show_alert(out_of_order ? concat_strings("Las claves del fichero \"", table.file.name, "\" no están en orden"_cp)
                          : concat_strings("El fichero \"", table.file.name, "\" tiene registros repetidos"));
}

// What the probes of one lookup say of the records they met: in a sorted
// table every record the key comes after lies before every record it
// comes before, and a match lies between them.
class ProbeOrder {
 public:
  void note(std::int32_t record, int sign) {
    if (sign > 0) after_ = std::max(after_, record);
    if (sign < 0) before_ = std::min(before_, record);
    if (sign == 0) match_ = record;
  }
  bool contradicted() const {
    if (after_ >= before_) return true;
    return match_ >= 0 && (after_ > match_ || before_ < match_);
  }

 private:
  std::int32_t after_ = -1;
  std::int32_t before_ = std::numeric_limits<std::int32_t>::max();
  std::int32_t match_ = -1;
};

void note_probe(std::vector<std::int32_t>* probed, std::int32_t record) {
  if (probed != nullptr) probed->push_back(record);
}

// A table's filter of its keys is made once the lookups that found nothing
// have probed as many records as making it reads, so that a process that
// makes few lookups (one problem) never pays for it, and one that makes
// many pays at most twice what the filter would have saved from the start.
// Over a small table a miss costs a few probes, and no filter is made.
constexpr std::int32_t fewest_records_filtered = 256;

struct LookupAid : TableAid {
  std::int64_t probes_missed = 0;  // by the lookups that found nothing, since the table was opened
  std::optional<KeyFilter> filter;
};

LookupAid& aid_of(TableFile& table) {
  if (!table.aid) table.aid = std::make_unique<LookupAid>();
  return static_cast<LookupAid&>(*table.aid);
}

bool filter_worth_making(const TableFile& table, const LookupAid& aid) {
  return !aid.filter && table.record_count >= fewest_records_filtered && aid.probes_missed >= table.record_count;
}

// The filter of the records in place, when they are every record a lookup
// can read: those of a file read from its stream are not in memory.
std::optional<KeyFilter> filter_of(const TableFile& table) {
  const RecordsInPlace records = records_in_place(table);
  if (records.count == 0 || records.count != records_held(table)) return std::nullopt;
  return build_key_filter(records, field_length(table, 0), weight_place(table), field_length(table, 1));
}

// Once for the table, whatever comes of it: a filter of its records in
// place, and what it found amiss told.
void make_filter(TableFile& table, LookupAid& aid) {
  aid.filter = filter_of(table);
  if (aid.filter && aid.filter->out_of_order) tell_disorder(table, true);
  if (aid.filter && aid.filter->repeated) tell_disorder(table, false);
  aid.probes_missed = std::numeric_limits<std::int64_t>::min();
}

// The record that the probes would meet for a key, straight from its
// slot of the table's index: the records the slot names are all there and
// hold the key, the first checked against it, and the one met is then
// worked out from where they lie. -1 when the slot cannot tell.
std::int32_t record_of_slot(TableFile& table, const KeyFilter& filter, const KeySlot& slot, Prober& prober) {
  if (!slot_names_records(filter, slot)) return -1;
  const std::int32_t last = slot.first + static_cast<std::int32_t>(slot.count) - 1;
  if (last >= records_in_place(table).count) return -1;
  if (prober.probe(last) != 0 || prober.probe(slot.first) != 0) return -1;
  const std::int32_t met = record_met(table.record_count, slot.first, last);
  if (prober.probe(met) != 0) return -1;
  prober.keep_last();
  return met;
}

}  // namespace

std::int32_t record_met(std::int32_t record_count, std::int32_t first, std::int32_t last) {
  return probe_sequence(record_count, [&](std::int32_t r) { return r < first ? 1 : (r > last ? -1 : 0); });
}

std::int32_t find_key_record(TableFile& table, const std::string& key, std::vector<std::int32_t>* probed) {
  if (table.record_count <= 0) return -1;
  LookupAid& aid = aid_of(table);
  const KeySlot* slot = aid.filter ? key_slot(*aid.filter, key_hash(key)) : nullptr;
  if (aid.filter && slot == nullptr) return -1;
  Prober prober(table, key);
  // Without probes to report, a key the index names is found without them.
  if (slot != nullptr && probed == nullptr) {
    const std::int32_t met = record_of_slot(table, *aid.filter, *slot, prober);
    if (met >= 0) return met;
  }
  ProbeOrder order;
  std::int32_t probes = 0;
  const std::int32_t found = probe_sequence(table.record_count, [&](std::int32_t record) {
    note_probe(probed, record);
    ++probes;
    const int sign = prober.probe(record);
    order.note(record, sign);
    return sign;
  });
  if (order.contradicted()) tell_disorder(table, true);
  if (found >= 0) {
    prober.keep_last();
  } else {
    aid.probes_missed += probes;
    if (filter_worth_making(table, aid)) make_filter(table, aid);
  }
  return found;
}

void make_key_filter(TableFile& table) {
  if (table.record_count < fewest_records_filtered) return;
  LookupAid& aid = aid_of(table);
  if (!aid.filter && aid.probes_missed >= 0) make_filter(table, aid);
}

bool make_key_filter_quietly(TableFile& table) {
  if (table.record_count < fewest_records_filtered) return false;
  LookupAid& aid = aid_of(table);
  if (aid.filter || aid.probes_missed < 0) return aid.filter.has_value();
  std::optional<KeyFilter> filter = filter_of(table);
  if (!filter || filter->out_of_order || filter->repeated) return false;
  aid.filter = std::move(filter);
  aid.probes_missed = std::numeric_limits<std::int64_t>::min();
  return true;
}

std::int32_t find_key_record_by_reads(TableFile& table, const std::string& key, std::vector<std::int32_t>* probed) {
  std::string stored = new_string(dictionary_field_max);
  return probe_sequence(table.record_count, [&](std::int32_t record) {
    note_probe(probed, record);
    if (!read_record(table, record)) return -1;
    if (!get_field(table, 0, stored)) return key_against_no_key(key.c_str());
    return compare_words(key.c_str(), replace_char(stored, ' ', '\0').c_str());
  });
}

KeyBound key_bound(TableFile& table, const std::string& key) {
  const KeyFilter* filter = key_filter_of(table);
  return filter != nullptr ? key_filter_bound(*filter, key) : KeyBound{};
}

const KeyFilter* key_filter_of(TableFile& table) {
  const LookupAid& aid = aid_of(table);
  return aid.filter ? &*aid.filter : nullptr;
}

bool dictionary_disorder_told() { return !told_disorder().empty(); }

bool find_key(TableFile& table, const std::string& key) { return find_key_record(table, key) >= 0; }

}  // namespace quenador
