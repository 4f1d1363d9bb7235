// SPDX-License-Identifier: GPL-3.0-or-later
// Opening files with the user told why one cannot be opened, and asked before
// an existing file is overwritten. The callers only test the result.
//
// On today's systems a device error (a drive that is not ready, a full or
// write-protected disk) already fails the file call that met it, so no
// handler for such errors needs installing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_stream.hpp"

namespace quenador {

struct FileHandle {
  FileStreamPtr stream;
  std::string name;  // as the caller gave it
  // A file made aside: the user agreed to write over the file at the name.
  bool replace = false;
};

// base "." extension, or a copy of base when the extension is empty.
std::string make_file_name(std::string_view base, std::string_view extension);

// No message. holding: how a file read with "rb" is held in memory.
std::optional<FileHandle> open_file(std::string_view name, const char* mode, Holding holding = Holding::copy);
// True when the stream closed without error; the handle is gone either way.
bool close_file(FileHandle& handle);
// Whether the name is there, whether or not it can be opened: a file that
// cannot be read is no missing file, and nothing may be created over it.
bool file_exists(std::string_view name);
// A regular file of no bytes: nothing to read in it, nothing lost writing
// over it.
bool file_is_empty(std::string_view name);

// binary: any value but 0. Each shows its own message on failure.
std::optional<FileHandle> open_for_reading(std::string_view name, std::uint8_t binary,
                                           Holding holding = Holding::copy);

// A file name from outside the program, the command line's, as the file
// system spells it: it may hold characters that code page 437 lacks, or
// bytes that are no UTF-8, and is never converted.
struct HostFileName {
  std::string_view bytes;
};
// How messages name it: the characters code page 437 has, ? for the others.
std::string shown_name(HostFileName name);
// Opens the file of exactly that name; the message, and the handle, name it
// as shown_name does.
std::optional<FileHandle> open_for_reading(HostFileName name, std::uint8_t binary);
std::optional<FileHandle> open_for_writing(std::string_view name, std::uint8_t binary);
std::optional<FileHandle> open_for_update(std::string_view name, std::uint8_t binary);

// A new file to take name's place once it is written whole: made aside
// (create_stream_aside), so that a crash never leaves a half-made file at
// the name. As open_for_writing, it asks before writing over a file that
// holds something, and shows the writing message when it cannot be made or
// the name is a folder, a FIFO, a device. With Overwrite::never it asks
// nothing, and a file that holds something at the name is never written
// over: putting the new one in place then answers name_taken.
enum class Overwrite : std::uint8_t { ask, never };
std::optional<FileHandle> open_for_writing_aside(std::string_view name, std::uint8_t binary,
                                                 Overwrite overwrite = Overwrite::ask);
// Puts such a file at its name (place_stream). name_taken when a file with
// bytes has appeared there since (another instance of the program made the
// same file at the same moment); in_use when the empty file there stayed
// locked; failed otherwise. No message: the caller lets go of the new
// file's lock first, then says what went wrong (alert_cannot_write,
// alert_in_use). Whatever the outcome but placed, the file made aside goes
// on close and the name stays as it was.
Placing put_in_place(FileHandle& file);
// The messages of the openings above, for a caller that meets the same
// failure later (a lock that cannot be had): "... no se puede leer", "...
// no se puede actualizar", "En el fichero ... no se puede grabar".
// Each tells the failure of the file call made last, and keeps its errno
// for failed_call_error while the alert is shown.
void alert_cannot_read(std::string_view name);
void alert_cannot_update(std::string_view name);
void alert_cannot_write(std::string_view name);
// A name that is a link leading nowhere: "El fichero ... es un enlace a un
// fichero que no existe". The openings above tell it in place of their own
// message.
void alert_dangling_link(std::string_view name);
// A file of no bytes where a table was wanted: "El fichero ... está vacío".
void alert_empty_file(std::string_view name);
// A file that another process kept locked for longer than a lock is waited
// for: "El fichero ... está en uso por otro programa".
void alert_in_use(std::string_view name);

// While one of the alerts above is shown, the errno of the call that
// failed (0 when the system gave none): the screen's alerts keep their fixed
// texts, and a tool's message adds the system's reason. 0 at other times.
int failed_call_error();

}  // namespace quenador
