// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_open.hpp"

#include <cerrno>
#include <utility>

#include "text/cp437.hpp"
#include "text/cp437_literal.hpp"
#include "ui/status.hpp"
#include "ui/strings.hpp"

namespace quenador {

using namespace literals;

std::string make_file_name(std::string_view base, std::string_view extension) {
  if (extension.empty()) return duplicate_string(base);
  return concat_strings(base, ".", extension);
}

std::optional<FileHandle> open_file(std::string_view name, const char* mode, Holding holding) {
  FileStreamPtr stream = open_stream(name, mode, holding);
  if (!stream) return std::nullopt;
  return FileHandle{std::move(stream), duplicate_string(name), false};
}

bool close_file(FileHandle& handle) {
  const bool ok = close_stream(std::move(handle.stream));
  handle.stream = nullptr;
  handle.name.clear();
  return ok;
}

bool file_exists(std::string_view name) { return name_state(name) != NameState::missing; }

bool file_is_empty(std::string_view name) { return name_state(name) == NameState::empty_file; }

namespace {

int error_being_told = 0;

// The alert of a failed file call, with its errno taken before anything
// else can change it.
void alert_failed_call(std::string_view before, std::string_view name, std::string_view after) {
  const int error = errno;
  const std::string message = concat_strings(before, name, after);
  error_being_told = error;
  show_alert(message);
  error_being_told = 0;
}

}  // namespace

int failed_call_error() { return error_being_told; }

void alert_cannot_read(std::string_view name) { alert_failed_call("El fichero \"", name, "\" no se puede leer"); }

void alert_cannot_update(std::string_view name) {
  alert_failed_call("El fichero \"", name, "\" no se puede actualizar");
}

void alert_cannot_write(std::string_view name) { alert_failed_call("En el fichero \"", name, "\" no se puede grabar"); }

void alert_dangling_link(std::string_view name) {
  show_alert(concat_strings("El fichero \"", name, "\" es un enlace a un fichero que no existe"));
}

void alert_empty_file(std::string_view name) {
  show_alert(concat_strings("El fichero \"", name, "\" está vacío"_cp));
}

void alert_in_use(std::string_view name) {
  show_alert(concat_strings("El fichero \"", name, "\" está en uso por otro programa"_cp));
}

namespace {

const char* reading_mode(std::uint8_t binary) { return binary != 0 ? "rb" : "r"; }

}  // namespace

std::optional<FileHandle> open_for_reading(std::string_view name, std::uint8_t binary, Holding holding) {
  std::optional<FileHandle> file = open_file(name, reading_mode(binary), holding);
  if (file) return file;
  if (is_dangling_link(name)) {
    alert_dangling_link(name);
  } else {
    alert_cannot_read(name);
  }
  return file;
}

std::string shown_name(HostFileName name) { return utf8_to_cp437_readable(name.bytes); }

std::optional<FileHandle> open_for_reading(HostFileName name, std::uint8_t binary) {
  std::string shown = shown_name(name);
  FileStreamPtr stream = open_host_stream(name.bytes, reading_mode(binary));
  if (!stream) {
    alert_cannot_read(shown);
    return std::nullopt;
  }
  return FileHandle{std::move(stream), std::move(shown), false};
}

namespace {

bool agree_to_overwrite(std::string_view name) {
  return ask_yes_no(concat_strings("El fichero \"", name, "\" ya existe. ", "¿Grabo sobre él?"_cp));
}

}  // namespace

std::optional<FileHandle> open_for_writing(std::string_view name, std::uint8_t binary) {
  if (file_exists(name) && !agree_to_overwrite(name)) return std::nullopt;
  std::optional<FileHandle> file = open_file(name, binary != 0 ? "wb+" : "w+");
  if (!file) alert_cannot_write(name);
  return file;
}

std::optional<FileHandle> open_for_update(std::string_view name, std::uint8_t binary) {
  if (!file_exists(name)) {
    show_alert(concat_strings("El fichero \"", name, "\" no existe"));
    return std::nullopt;
  }
  std::optional<FileHandle> file = open_file(name, binary != 0 ? "r+b" : "r+");
  if (!file) {
    if (is_dangling_link(name)) {
      alert_dangling_link(name);
    } else {
      alert_cannot_update(name);
    }
    return std::nullopt;
  }
  rewind_stream(*file->stream);
  return file;
}

std::optional<FileHandle> open_for_writing_aside(std::string_view name, std::uint8_t binary, Overwrite overwrite) {
  const NameState state = name_state(name);
  const bool replace = state == NameState::file && overwrite == Overwrite::ask;
  if (replace && !agree_to_overwrite(name)) return std::nullopt;
  // A folder, a FIFO or a device is no file to write over (errno says which
  // of them it is, as name_state left it).
  FileStreamPtr stream = state == NameState::other ? nullptr : create_stream_aside(name, binary != 0 ? "wb+" : "w+");
  if (!stream) {
    alert_cannot_write(name);
    return std::nullopt;
  }
  return FileHandle{std::move(stream), duplicate_string(name), replace};
}

Placing put_in_place(FileHandle& file) { return place_stream(*file.stream, file.replace); }

}  // namespace quenador
