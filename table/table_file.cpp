// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/table_file.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "table/table_layout.hpp"
#include "table/table_memory.hpp"
#include "text/cp437_literal.hpp"
#include "ui/status.hpp"
#include "ui/strings.hpp"

namespace quenador {

using namespace literals;

void alert_bad_format(std::string_view name) {
  const std::string message = concat_strings("El fichero \""_cp, name, "\" no tiene formato "_cp, "correcto"_cp);
  show_alert(message);
}

namespace {

// Headers that the rest of the layer could not trust are refused: one whose
// length leaves no room for a field (below 64 bytes) or for the terminator,
// or puts the first record elsewhere than right after it (or after one
// byte more), and a negative record count.
bool header_gives_fields(const TableFile& table) {
  const std::int32_t after_descriptors = table.header_length % descriptor_size;
  return table.field_count > 0 && table.record_count >= 0 && after_descriptors >= terminator_room &&
         after_descriptors <= largest_header_slack;
}

// The record holds the flag and the fields, and nothing more: a record
// longer or shorter than its fields would show every record but the first
// misplaced.
bool record_matches_fields(const TableFile& table) {
  std::int32_t needed = 1;
  for (const FieldDesc& d : table.fields) needed += d[field_length_at];
  return table.record_length == needed;
}

enum class OpenFailure { none, bad_format, no_memory };

OpenFailure read_header_and_fields(TableFile& table) {
  FileStream& stream = *table.file.stream;
  TableHeader& header = table.header;
  if (read_bytes(stream, header.data(), header.size()) != header.size()) return OpenFailure::bad_format;
  if (header[version_at] != plain_version && header[version_at] != memo_version) return OpenFailure::bad_format;
  table.record_count = get_int32(&header[record_count_at], little_endian);
  table.record_length = static_cast<std::uint16_t>(get_int16(&header[record_length_at], little_endian));
  // Both lengths are unsigned on disk; a header of 32 768 bytes or more must
  // not turn negative here.
  table.header_length = static_cast<std::uint16_t>(get_int16(&header[header_length_at], little_endian));
  table.field_count = static_cast<std::int16_t>(table.header_length / descriptor_size - 1);
  if (!header_gives_fields(table)) return OpenFailure::bad_format;
  // A failed read must never leave bytes that nobody wrote, so the record
  // starts zero-filled as on creation.
  if (!allocate_zeroed(table.record, table.record_length)) return OpenFailure::no_memory;
  const auto count = static_cast<std::size_t>(table.field_count);
  if (!allocate_zeroed(table.fields, count)) return OpenFailure::no_memory;
  // The descriptors, the terminator and the byte after it, if the header
  // has one, in one read.
  std::vector<std::uint8_t> rest;
  const auto rest_length = static_cast<std::size_t>(table.header_length) - header.size();
  if (!allocate_zeroed(rest, rest_length)) return OpenFailure::no_memory;
  if (read_bytes(stream, rest.data(), rest.size()) != rest.size()) return OpenFailure::bad_format;
  const std::size_t descriptor_bytes = count * sizeof(FieldDesc);
  std::memcpy(table.fields.data(), rest.data(), descriptor_bytes);
  if (rest[descriptor_bytes] != header_terminator || !record_matches_fields(table)) return OpenFailure::bad_format;
  table.code_page = code_page_of_driver(header[language_driver_at]);
  return OpenFailure::none;
}

}  // namespace

void alert_no_memory_for_handle() { show_alert("No se puede crear una base de datos por falta de memoria"_cp); }

void alert_no_memory_for_buffers() { show_alert("Falta memoria para crear una nueva base de datos"_cp); }

TablePtr new_table_handle() { return TablePtr(new (std::nothrow) TableFile{}); }

void free_table_handle(TablePtr table) { table.reset(); }

namespace {

enum class LockedOpen { open, told, in_use, cannot_open };

// Closed before its failure is told: the alert gives the errno of the call
// that failed, not the close's.
void close_keeping_errno(FileHandle& file) {
  const int error = errno;
  close_file(file);
  errno = error;
}

// The table's file, locked: for update exclusively, until it is closed, so
// that two instances of the program saving at once each read the record
// count the other left; for reading shared, while the header is read.
// The lock is taken after the open, so the name is looked at again: a
// table put in the place of an empty file meanwhile is opened afresh.
// told: the opening has said why it failed; in_use and cannot_open are for
// the caller to say, once nothing is held.
LockedOpen open_locked(std::string_view name, bool for_update, Holding holding, std::optional<FileHandle>& opened) {
  constexpr int attempts = 4;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    std::optional<FileHandle> file = for_update ? open_for_update(name, 1) : open_for_reading(name, 1, holding);
    if (!file) return LockedOpen::told;
    FileStream& stream = *file->stream;
    const LockResult locked = lock_stream(stream, for_update ? StreamLock::exclusive : StreamLock::shared);
    if (locked == LockResult::busy) {
      close_keeping_errno(*file);
      return LockedOpen::in_use;
    }
    if (locked == LockResult::failed) {
      // A reader that cannot have the lock at all reads without it: it
      // writes nothing, and the worst it can meet is a header half written.
      if (!for_update) {
        opened = std::move(file);
        return LockedOpen::open;
      }
      close_keeping_errno(*file);
      return LockedOpen::cannot_open;
    }
    if (stream_is_at(stream, name)) {
      opened = std::move(file);
      return LockedOpen::open;
    }
    close_file(*file);
  }
  return LockedOpen::cannot_open;
}

std::string hex_byte(std::uint8_t byte) {
  constexpr char digits[] = "0123456789ABCDEF";
  return {'0', 'x', digits[byte >> 4], digits[byte & 0x0F]};
}

void alert_code_page_not_written(std::string_view name, std::uint8_t language_driver) {
  show_alert(concat_strings("En el fichero \"", name, "\" no se puede grabar (página de códigos "_cp,
                            hex_byte(language_driver), ")"));
}

}  // namespace

TablePtr open_table(std::string_view name, bool for_update, Holding holding) {
  TablePtr table = new_table_handle();
  if (!table) {
    alert_no_memory_for_handle();
    return nullptr;
  }
  std::optional<FileHandle> file;
  const LockedOpen opened = open_locked(name, for_update, holding, file);
  if (opened != LockedOpen::open) {
    const int error = errno;
    free_table_handle(std::move(table));
    errno = error;
    if (opened == LockedOpen::in_use) {
      alert_in_use(name);
    } else if (opened == LockedOpen::cannot_open) {
      if (for_update) {
        alert_cannot_update(name);
      } else {
        alert_cannot_read(name);
      }
    }
    return nullptr;
  }
  table->file = std::move(*file);
  table->writable = for_update;
  const OpenFailure failure = read_header_and_fields(*table);
  if (!for_update) unlock_stream(*table->file.stream);
  const bool unwritable = failure == OpenFailure::none && for_update && !table->code_page;
  if (failure == OpenFailure::none && !unwritable) return table;
  // Every message waits for the user: the file, and its lock, go first.
  const std::uint8_t language_driver = table->header[language_driver_at];
  close_file(table->file);
  free_table_handle(std::move(table));
  if (unwritable) {
    alert_code_page_not_written(name, language_driver);
  } else if (failure == OpenFailure::bad_format) {
    alert_bad_format(name);
  } else {
    alert_no_memory_for_buffers();
  }
  return nullptr;
}

bool close_table(TablePtr table) { return close_table_telling(std::move(table)) == TableClosed::closed; }

TableClosed close_table_telling(TablePtr table) {
  if (!table) return TableClosed::failed;
  bool ok = true;
  bool synced = true;
  if (table->writable && table->changed && table->file.stream) {
    TableHeader& header = table->header;
    header[year_at] = static_cast<std::uint8_t>(((current_year() - 1900) % 256 + 256) % 256);
    header[month_at] = static_cast<std::uint8_t>(current_month());
    header[day_at] = static_cast<std::uint8_t>(current_day());
    put_int32(&header[record_count_at], table->record_count, little_endian);
    FileStream& stream = *table->file.stream;
    // Writing the header anywhere but at its place would spoil a record.
    ok = seek_to(stream, 0) && write_bytes(stream, header.data(), header.size()) == header.size() && ok;
    // The records appended are flushed even when the header could not be.
    ok = flush_stream(stream) && ok;
    synced = sync_stream(stream);
  }
  ok = close_file(table->file) && ok;
  free_table_handle(std::move(table));
  if (!ok) return TableClosed::failed;
  return synced ? TableClosed::closed : TableClosed::unconfirmed;
}

}  // namespace quenador
