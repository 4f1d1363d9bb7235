// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/entries.hpp"
#include "fuzz/expect.hpp"
#include "app/history_screen.hpp"
#include "app/history_table.hpp"
#include "app/problems_table.hpp"
#include "table/table_file.hpp"
#include "tests/common/file_contents.hpp"
#include "tests/common/scratch_folder.hpp"
#include "tests/common/scripted_console.hpp"
#include "ui/keyboard.hpp"

namespace quenador::fuzz {

namespace {

using test_support::file_bytes;
using test_support::ScriptedConsole;
using test_support::ScriptExhausted;
using test_support::write_scratch_file;

// Records read at most: a header may promise far more than the file holds.
constexpr std::int32_t records_read_max = 2048;

void check_fields(const TableFile& table) {
  for (std::int16_t f = -1; f <= table.field_count; ++f) {
    std::string dest = "untouched";
    const bool inside = f >= 0 && f < table.field_count;
    FUZZ_EXPECT(get_field(table, f, dest) == inside);
    if (inside) {
      FUZZ_EXPECT(dest.size() == field_length(table, f));
    } else {
      FUZZ_EXPECT(dest == "untouched");
      FUZZ_EXPECT(field_length(table, f) == 0);
    }
  }
}

void read_whole_table(const std::string& path) {
  TablePtr table = open_table(path, false);
  if (!table) return;
  FUZZ_EXPECT(table->field_count > 0);
  FUZZ_EXPECT(table->fields.size() == static_cast<std::size_t>(table->field_count));
  FUZZ_EXPECT(table->record.size() == table->record_length);
  FUZZ_EXPECT(table->record_count >= 0);
  check_fields(*table);

  const std::vector<std::uint8_t> before = table->record;
  FUZZ_EXPECT(!read_record(*table, -1));
  FUZZ_EXPECT(!read_record(*table, table->record_count));
  FUZZ_EXPECT(table->record == before);
  const std::int32_t last = std::min(table->record_count, records_read_max);
  for (std::int32_t r = 0; r < last && read_record(*table, r); ++r) check_fields(*table);

  std::int32_t number = -7;
  const std::int32_t count = table->record_count;
  FUZZ_EXPECT(!append_record(*table, number));
  FUZZ_EXPECT(number == -7 && table->record_count == count);
  close_table(std::move(table));
}

// A table opened for update is written only by an append and the header
// update after it: without an append the file stays byte for byte; with
// one the header keeps everything but the date and the count, and the
// record is there to read back.
void append_and_reopen(const std::string& path) {
  const std::string original = file_bytes(path);
  TablePtr table = open_table(path, true);
  if (!table) return;
  const TableHeader header = table->header;
  const std::int32_t count = table->record_count;
  std::fill(table->record.begin(), table->record.end(), std::uint8_t{' '});
  put_field(*table, 0, "PROBLEMAS");
  const std::vector<std::uint8_t> record = table->record;
  std::int32_t number = -1;
  const bool appended = append_record(*table, number);
  if (appended) {
    FUZZ_EXPECT(number == count && table->record_count == count + 1 && table->changed);
  } else {
    FUZZ_EXPECT(number == -1 && table->record_count == count);
  }
  const bool closed = close_table(std::move(table));
  if (!appended) {
    FUZZ_EXPECT(closed);
    FUZZ_EXPECT(file_bytes(path) == original);
    return;
  }
  if (!closed) return;

  TablePtr again = open_table(path, false);
  FUZZ_EXPECT(again != nullptr);
  FUZZ_EXPECT(again->record_count == count + 1);
  FUZZ_EXPECT(again->header[0] == header[0]);
  FUZZ_EXPECT(std::equal(header.begin() + 8, header.end(), again->header.begin() + 8));
  FUZZ_EXPECT(read_record(*again, count));
  FUZZ_EXPECT(again->record == record);
  close_table(std::move(again));
}

// The problems browser over the same file: whatever the table holds, the
// problem it hands back is nine bytes and a NUL.
void browse(const std::string& path, VirtualConsole& console) {
  console.keys({keys::end, keys::up, keys::down, keys::down, keys::home, keys::up, keys::enter});
  std::int32_t position = 0;
  Problem problem{};
  problem.fill('x');
  if (choose_saved_problem(path, position, problem)) FUZZ_EXPECT(problem[problem_length] == '\0');
}

// The same file as a history: what reads of it fits its fields, the screen
// pages through it, and a round appended to it reads back after the others.
void read_as_history(const std::string& path, VirtualConsole& console) {
  const std::optional<std::vector<HistoryRecord>> rounds = read_history(path);
  if (rounds) {
    FUZZ_EXPECT(tally_of(*rounds).rounds == static_cast<int>(rounds->size()));
    for (const HistoryRecord& r : *rounds) {
      FUZZ_EXPECT(r.problem.size() <= 255 && r.answer.size() <= 255);
    }
  }
  console.keys({keys::pgdn, keys::end, 'd', keys::pgdn, keys::home, 'D', keys::esc});
  show_history(path);
  const HistoryRecord round = history_record(RoundKind::numbers, "1 2 3 4 5 6: 100", "100", 10, 10);
  if (!append_history(path, round)) return;
  const std::optional<std::vector<HistoryRecord>> after = read_history(path);
  FUZZ_EXPECT(after && !after->empty());
  if (after && !after->empty()) {
    FUZZ_EXPECT(after->back().answer == round.answer && after->back().points == 10);
  }
}

}  // namespace

int run_table_input(const std::uint8_t* data, std::size_t size) {
  ScriptedConsole session(16, false);
  const std::string path = write_scratch_file("table.dbf", data, size);
  try {
    read_whole_table(path);
    append_and_reopen(path);
    browse(path, session.console);
    read_as_history(path, session.console);
  } catch (const ScriptExhausted&) {
  }
  return 0;
}

}  // namespace quenador::fuzz
