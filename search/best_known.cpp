// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/best_known.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "search/dictionary_lookup.hpp"
#include "text/letter_order.hpp"

namespace quenador {

namespace {

constexpr std::int16_t weight_field = 2;
constexpr std::size_t weight_digits_most = 10;

// A word of a key before its letters are copied out: where it lies.
struct Candidate {
  std::uint32_t weight;
  int rank;
  int key;
  int place;
  std::int32_t record;
  // Taken from its key's slot alone, without a look at its record: the
  // record's key is compared with the key once the word is copied out.
  bool unchecked = false;
  // For a rank of -1: the key's records, first to last, in a sorted table,
  // which give the rank once the record the lookup meets is known.
  std::int32_t first = 0;
  std::int32_t last = 0;
};

// A rank of -1 made known: 0 for the record the lookup meets, and the
// others numbered from 1 in record order.
int rank_of(const Candidate& c, std::int32_t record_count) {
  if (c.rank >= 0) return c.rank;
  const std::int32_t met = record_met(record_count, c.first, c.last);
  if (c.record == met) return 0;
  return c.record < met ? c.place + 1 : c.place;
}

// For KeyWord and Candidate alike.
constexpr auto heavier_first = [](const auto& a, const auto& b) {
  if (a.weight != b.weight) return a.weight > b.weight;
  if (a.key != b.key) return a.key < b.key;
  return a.place < b.place;
};

bool lower_rank_first(const KeyWord& a, const KeyWord& b) {
  if (a.rank != b.rank) return a.rank < b.rank;
  return a.key < b.key;
}

// Where the fields of a dictionary record lie.
struct FieldPlaces {
  std::size_t key_length;
  std::size_t word_at;
  std::size_t word_length;
  bool weighted;
  std::size_t weight_at;
  std::size_t weight_length;
};

FieldPlaces field_places(const TableFile& table) {
  FieldPlaces p{};
  p.key_length = field_length(table, 0);
  p.word_at = 1 + p.key_length;
  p.word_length = field_length(table, 1);
  p.weighted = table_has_weights(table);
  p.weight_at = p.word_at + p.word_length;
  p.weight_length = p.weighted ? field_length(table, weight_field) : 0;
  return p;
}

// The records of a table, in place where the file is held in memory, else
// read into the record buffer (valid until the next one is read); nothing
// for one the file does not hold.
class RecordReader {
 public:
  explicit RecordReader(TableFile& table) : table_(table), in_place_(records_in_place(table)) {}

  const std::uint8_t* at(std::int32_t r) {
    if (r < 0 || r >= table_.record_count) return nullptr;
    if (r >= in_place_.count) return read_record(table_, r) ? table_.record.data() : nullptr;
    const std::uint8_t* record = record_in_place(in_place_, r);
    // Another program cut the file short meanwhile: fewer records in place.
    if (records_in_place_changed(in_place_)) {
      in_place_ = records_in_place(table_);
      return at(r);
    }
    return record;
  }

 private:
  TableFile& table_;
  RecordsInPlace in_place_;
};

// Whether the key field of the record compares equal to key, a key field
// as stored, letter by letter by weight (compare_words), each ending at its
// first blank or NUL.
bool same_key(const std::uint8_t* record, const std::uint8_t* key, std::size_t length) {
  if (record == nullptr) return false;
  const std::uint8_t* stored = record + 1;
  // Equal bytes weigh the same: only from the first byte that differs do
  // the weights decide (an accented vowel and its plain one).
  std::size_t i = 0;
  while (i < length && stored[i] == key[i]) {
    if (stored[i] == ' ' || stored[i] == '\0') return true;
    ++i;
  }
  const auto weight = [](std::uint8_t b) { return b == ' ' ? 0 : int{collation_weights[b]}; };
  for (; i < length; ++i) {
    const int a = weight(stored[i]);
    if (a != weight(key[i])) return false;
    if (a == 0) return true;
  }
  return true;
}

}  // namespace

bool table_has_weights(const TableFile& table) {
  if (table.field_count <= weight_field) return false;
  const std::size_t length = field_length(table, weight_field);
  return field_type(table, weight_field) == 'N' && length >= 1 && length <= weight_digits_most;
}

WeightPlace weight_place(const TableFile& table) {
  const FieldPlaces places = field_places(table);
  return {places.weight_at, places.weight_length};
}

std::uint32_t record_weight(const TableFile& table) {
  if (!table_has_weights(table)) return 0;
  const FieldPlaces places = field_places(table);
  return weight_in(table.record.data() + places.weight_at, places.weight_length);
}

namespace {

std::uint32_t weight_of_record(const std::uint8_t* record, const FieldPlaces& places) {
  return places.weighted ? weight_in(record + places.weight_at, places.weight_length) : 0;
}

// Whether record r repeats the word of a record of its key before it, from
// first on: a table of one's own may hold a word twice.
bool repeats_a_word(RecordReader& records, const FieldPlaces& places, std::int32_t first, std::int32_t r) {
  std::array<std::uint8_t, dictionary_field_max> word{};
  const std::uint8_t* record = records.at(r);
  if (record == nullptr) return false;
  std::copy_n(record + places.word_at, places.word_length, word.begin());
  for (std::int32_t earlier = first; earlier < r; ++earlier) {
    const std::uint8_t* other = records.at(earlier);
    if (other != nullptr && std::equal(word.begin(), word.begin() + places.word_length, other + places.word_at)) {
      return true;
    }
  }
  return false;
}

// How the keys are looked up: through the table's index when it has one,
// or, once a word taken through it turned out wrong, by lookups alone.
enum class Through : std::uint8_t { index, lookups };

const KeyFilter* index_for(TableFile& table, Through through) {
  return through == Through::index ? key_filter_of(table) : nullptr;
}

// Whether the key field of the record compares equal to the candidate key
// (up to its first NUL), letter by letter by weight (compare_words).
bool holds_key(const std::uint8_t* record, std::string_view key, std::size_t key_length) {
  const std::uint8_t* stored = record + 1;
  for (std::size_t i = 0; i < key_length; ++i) {
    const int s = stored[i] == ' ' ? 0 : int{collation_weights[stored[i]]};
    const int c = i < key.size() ? int{collation_weights[byte_of(key[i])]} : 0;
    if (s != c) return false;
    if (s == 0) return true;
  }
  return key.size() <= key_length || collation_weights[byte_of(key[key_length])] == 0;
}

// Hands take the words of key k of the list from the records its slot
// names, as take_words_of_key gives them, without a lookup. False, and
// nothing taken, when the slot cannot say where they lie (a table out of
// order, a slot shared) or they are no longer all there.
template <class Take>
bool take_words_of_slot(const TableFile& table, const KeyList& keys, std::size_t k, const KeyFilter& filter,
                        const KeySlot& slot, RecordReader& records, const FieldPlaces& places, Take&& take) {
  if (!slot_names_records(filter, slot)) return false;
  const std::int32_t first = slot.first;
  const std::int32_t last = first + static_cast<std::int32_t>(slot.count) - 1;
  // The weights are the index's; the records are read only for the words
  // kept. The one record of a key is the one the lookup meets.
  if (!filter.words_repeat) {
    for (std::int32_t r = first; r <= last; ++r) {
      const std::uint32_t weight = filter.weighted ? filter.weights[static_cast<std::size_t>(r)] : 0;
      take(Candidate{weight, first == last ? 0 : -1, static_cast<int>(k), static_cast<int>(r - first), r, true,
                     first, last});
    }
    return true;
  }
  // A file cut short loses its last records first.
  if (records.at(last) == nullptr) return false;
  const std::uint8_t* first_record = records.at(first);
  if (first_record == nullptr || !holds_key(first_record, keys.keys[k], places.key_length)) return false;
  const std::int32_t found = record_met(table.record_count, first, last);
  int place = 0;
  int rank = 1;
  for (std::int32_t r = first; r <= last; ++r) {
    const std::uint8_t* record = records.at(r);
    if (record == nullptr) break;
    if (filter.words_repeat && r > first && repeats_a_word(records, places, first, r)) continue;
    take(Candidate{weight_of_record(record, places), r == found ? 0 : rank++, static_cast<int>(k), place++, r});
  }
  return true;
}

// Hands take every word of key k of the list that the table holds, without
// their letters; a key held by one record alone (bound.alone) gives that
// record without a look at its neighbours. With the key's slot of the
// table's index (slot, of filter), from the records it names.
template <class Take>
void take_words_of_key(TableFile& table, const KeyList& keys, std::size_t k, const KeyFilter* filter,
                       const KeySlot* slot, RecordReader& records, const FieldPlaces& places, Take&& take) {
  if (slot != nullptr && take_words_of_slot(table, keys, k, *filter, *slot, records, places, take)) return;
  const KeyBound bound = slot != nullptr ? slot_bound(*filter, slot) : KeyBound{};
  const std::int32_t found = find_key_record(table, keys.keys[k]);
  if (found < 0) return;
  // The record the lookup met is in the record buffer, until the next is
  // read there.
  const std::uint32_t found_weight = weight_of_record(table.record.data(), places);
  if (bound.alone) {
    take(Candidate{found_weight, 0, static_cast<int>(k), 0, found});
    return;
  }
  std::array<std::uint8_t, dictionary_field_max> key{};
  std::copy_n(table.record.begin() + 1, places.key_length, key.begin());
  std::int32_t first = found;
  while (first > 0 && same_key(records.at(first - 1), key.data(), places.key_length)) --first;
  int place = 0;
  int rank = 1;
  for (std::int32_t r = first;; ++r) {
    std::uint32_t weight = found_weight;
    if (r != found) {
      const std::uint8_t* record = records.at(r);
      if (!same_key(record, key.data(), places.key_length)) break;
      weight = weight_of_record(record, places);
    }
    if (r > first && repeats_a_word(records, places, first, r)) continue;
    take(Candidate{weight, r == found ? 0 : rank++, static_cast<int>(k), place++, r});
  }
}

// Hands take every word of every key that the table holds, as
// words_of_keys orders them, without their letters.
template <class Take>
void for_each_candidate(TableFile& table, const KeyList& keys, RecordReader& records, const FieldPlaces& places,
                        Through through, Take&& take) {
  const KeyFilter* filter = index_for(table, through);
  for (std::size_t k = 0; k < keys.keys.size(); ++k) {
    const KeySlot* slot = filter != nullptr ? key_slot(*filter, key_hash(keys.keys[k])) : nullptr;
    if (filter != nullptr && slot == nullptr) continue;
    take_words_of_key(table, keys, k, filter, slot, records, places, take);
    // A miss may have made the index.
    if (filter == nullptr) filter = index_for(table, through);
  }
}

// A key of the list that the index holds, with its slot.
struct BoundKey {
  std::uint32_t heaviest;
  std::size_t key;
  const KeySlot* slot;
};

// The keys of the list that the index holds, heaviest bound first and, on
// equal bounds, in list order.
std::vector<BoundKey> keys_by_bound(const KeyFilter& filter, const KeyList& keys) {
  std::vector<BoundKey> bound_keys;
  bound_keys.reserve(keys.keys.size());
  // Most keys are held by no record, and the filter tells so at once: the
  // keys it lets through are listed first, without a branch on each, and
  // only they are looked for among the slots.
  struct Hashed {
    std::uint64_t hash;
    std::size_t key;
  };
  std::vector<Hashed> through(keys.keys.size());
  std::size_t count = 0;
  for (std::size_t k = 0; k < keys.keys.size(); ++k) {
    const std::uint64_t hash = key_hash(keys.keys[k]);
    through[count] = {hash, k};
    count += filter_lets_through(filter, hash) ? 1 : 0;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const KeySlot* slot = key_slot(filter, through[i].hash);
    if (slot != nullptr) bound_keys.push_back({slot_bound(filter, slot).heaviest, through[i].key, slot});
  }
  std::sort(bound_keys.begin(), bound_keys.end(), [](const BoundKey& a, const BoundKey& b) {
    return a.heaviest != b.heaviest ? a.heaviest > b.heaviest : a.key < b.key;
  });
  return bound_keys;
}

// The keep heaviest candidates offered, heaviest first (heavier_first),
// offered in any order of keys, each key's words together.
class HeaviestKept {
 public:
  explicit HeaviestKept(std::size_t keep) : keep_(keep) { kept_.reserve(keep + 1); }

  // Whether a word of key k that weighs at most weight may be kept: it
  // would go before the last one kept (on equal weights the earlier key
  // goes first), or fewer than keep are kept. k is a key not offered yet.
  bool may_keep(std::uint32_t weight, int k) const {
    if (keep_ == 0) return false;
    if (kept_.size() < keep_) return true;
    return weight > kept_.back().weight || (weight == kept_.back().weight && k < kept_.back().key);
  }

  void offer(const Candidate& c) {
    if (keep_ == 0 || (kept_.size() >= keep_ && !heavier_first(c, kept_.back()))) return;
    kept_.insert(std::upper_bound(kept_.begin(), kept_.end(), c, heavier_first), c);
    if (kept_.size() > keep_) kept_.pop_back();
  }

  const std::vector<Candidate>& kept() const { return kept_; }

 private:
  std::size_t keep_;
  std::vector<Candidate> kept_;
};

// The words of the candidates; nothing when the record of one taken
// unchecked no longer holds its key (the file was cut short, or its slot
// was another key's).
std::optional<std::vector<KeyWord>> words_of(const TableFile& table, const std::vector<Candidate>& candidates,
                                             const KeyList& keys, RecordReader& records, const FieldPlaces& places) {
  std::vector<KeyWord> words;
  words.reserve(candidates.size());
  for (const Candidate& c : candidates) {
    const std::uint8_t* record = records.at(c.record);
    if (c.unchecked && (record == nullptr || !holds_key(record, keys.keys[static_cast<std::size_t>(c.key)],
                                                        places.key_length))) {
      return std::nullopt;
    }
    std::string word = record == nullptr ? std::string(places.word_length, ' ')
                                         : std::string(reinterpret_cast<const char*>(record) + places.word_at,
                                                       places.word_length);
    words.push_back({std::move(word), c.weight, rank_of(c, table.record_count), c.key, c.place});
  }
  return words;
}

std::optional<std::vector<KeyWord>> words_of_keys_through(TableFile& table, const KeyList& keys, Through through) {
  RecordReader records(table);
  const FieldPlaces places = field_places(table);
  std::vector<Candidate> candidates;
  candidates.reserve(64);
  for_each_candidate(table, keys, records, places, through, [&](const Candidate& c) { candidates.push_back(c); });
  return words_of(table, candidates, keys, records, places);
}

std::optional<std::vector<KeyWord>> best_known_words_through(TableFile& table, const KeyList& keys, std::size_t keep,
                                                             Through through) {
  RecordReader records(table);
  const FieldPlaces places = field_places(table);
  HeaviestKept heaviest(keep);
  const auto offer = [&](const Candidate& c) { heaviest.offer(c); };
  const KeyFilter* filter = index_for(table, through);
  if (filter == nullptr) {
    // No bounds yet: every key the table holds is looked up.
    for_each_candidate(table, keys, records, places, through, offer);
  } else {
    // The heaviest keys first fill the words kept, so that the keys after
    // them, whose bounds are no heavier, are soon passed over.
    for (const BoundKey& b : keys_by_bound(*filter, keys)) {
      // The words kept only get heavier: no later key can do better.
      if (!heaviest.may_keep(b.heaviest, static_cast<int>(b.key))) break;
      take_words_of_key(table, keys, b.key, filter, b.slot, records, places, offer);
    }
  }
  return words_of(table, heaviest.kept(), keys, records, places);
}

}  // namespace

std::vector<KeyWord> words_of_keys(TableFile& table, const KeyList& keys) {
  std::optional<std::vector<KeyWord>> words = words_of_keys_through(table, keys, Through::index);
  return words ? std::move(*words) : *words_of_keys_through(table, keys, Through::lookups);
}

std::vector<KeyWord> best_known_words(TableFile& table, const KeyList& keys, std::size_t keep) {
  std::optional<std::vector<KeyWord>> words = best_known_words_through(table, keys, keep, Through::index);
  return words ? std::move(*words) : *best_known_words_through(table, keys, keep, Through::lookups);
}

void put_best_known_first(std::vector<KeyWord>& words, std::size_t keep) {
  if (keep == 0 || keep >= words.size()) {
    std::sort(words.begin(), words.end(), heavier_first);
    return;
  }
  std::partial_sort(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(keep), words.end(), heavier_first);
}

void put_in_walk_order(std::vector<KeyWord>& words) { std::stable_sort(words.begin(), words.end(), lower_rank_first); }

}  // namespace quenador
