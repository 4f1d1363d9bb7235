// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/terminal_charset.hpp"

#include <iconv.h>
#include <langinfo.h>

#include <cctype>
#include <clocale>
#include <optional>

#include "platform/key_decoder.hpp"
#include "text/cp437.hpp"
#include "text/utf8.hpp"

namespace quenador {
namespace {

bool names_utf8(std::string_view codeset) {
  std::string plain;
  for (char c : codeset) {
    if (c != '-' && c != '_') plain.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return plain == "utf8";
}

// The glyph a byte stands for on the screen; NUL shows as a blank.
char32_t screen_glyph(int byte) {
  return byte == 0 ? U' ' : cp437_to_unicode(static_cast<std::uint8_t>(byte));
}

// A box-drawing or shading glyph: its VT100 line-drawing character, and
// the ASCII that stands in for it where the terminal has none (as curses
// draws them).
struct LineGlyph {
  char32_t glyph;
  char vt100;
  char ascii;
};

constexpr LineGlyph line_glyphs[] = {
    {U'─', 'q', '-'}, {U'═', 'q', '-'}, {U'│', 'x', '|'}, {U'║', 'x', '|'},  // lines
    {U'┌', 'l', '+'}, {U'╔', 'l', '+'}, {U'╒', 'l', '+'}, {U'╓', 'l', '+'},  // corners
    {U'┐', 'k', '+'}, {U'╗', 'k', '+'}, {U'╕', 'k', '+'}, {U'╖', 'k', '+'},
    {U'└', 'm', '+'}, {U'╚', 'm', '+'}, {U'╘', 'm', '+'}, {U'╙', 'm', '+'},
    {U'┘', 'j', '+'}, {U'╝', 'j', '+'}, {U'╛', 'j', '+'}, {U'╜', 'j', '+'},
    {U'├', 't', '+'}, {U'╠', 't', '+'}, {U'╞', 't', '+'}, {U'╟', 't', '+'},  // tees
    {U'┤', 'u', '+'}, {U'╣', 'u', '+'}, {U'╡', 'u', '+'}, {U'╢', 'u', '+'},
    {U'┬', 'w', '+'}, {U'╦', 'w', '+'}, {U'╤', 'w', '+'}, {U'╥', 'w', '+'},
    {U'┴', 'v', '+'}, {U'╩', 'v', '+'}, {U'╧', 'v', '+'}, {U'╨', 'v', '+'},
    {U'┼', 'n', '+'}, {U'╬', 'n', '+'}, {U'╪', 'n', '+'}, {U'╫', 'n', '+'},  // crosses
    {U'░', 'a', '#'}, {U'▒', 'a', '#'}, {U'▓', 'a', '#'}, {U'█', '0', '#'},  // shading
};

const LineGlyph* line_glyph(char32_t glyph) {
  for (const LineGlyph& l : line_glyphs) {
    if (l.glyph == glyph) return &l;
  }
  return nullptr;
}

// The terminal's character for a VT100 line-drawing character, from the
// pairs of acsc; nothing when it names none.
std::optional<char> acs_char(std::string_view acsc, char vt100) {
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    if (acsc[i] == vt100) return acsc[i + 1];
  }
  return std::nullopt;
}

// iconv between UTF-8 and the terminal's set, one character at a time.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The whole of in converted, shift states closed; nothing when any of it
  // has no form in the other set.
  std::optional<std::string> convert(std::string in) {
    if (!ok()) return std::nullopt;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char out[16];
    char* in_at = in.data();
    std::size_t in_left = in.size();
    char* out_at = out;
    std::size_t out_left = sizeof out;
    if (iconv(cd_, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) || in_left != 0 ||
        iconv(cd_, nullptr, nullptr, &out_at, &out_left) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    return std::string(out, static_cast<std::size_t>(out_at - out));
  }

 private:
  iconv_t cd_;
};

// The set's own form of a glyph, when it has one that is no control.
std::optional<std::string> in_set(Converter& to_set, char32_t glyph) {
  std::string utf8;
  append_utf8(utf8, glyph);
  std::optional<std::string> bytes = to_set.convert(utf8);
  if (!bytes || bytes->empty()) return std::nullopt;
  for (char c : *bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return std::nullopt;
  }
  return bytes;
}

Glyph glyph_in_set(int byte, Converter& to_set, const LineDrawing& lines) {
  const char32_t glyph = screen_glyph(byte);
  if (glyph >= 0x20 && glyph < 0x7F) return {std::string(1, static_cast<char>(glyph)), false};
  if (const LineGlyph* line = line_glyph(glyph)) {
    const std::optional<char> acs = lines.on.empty() ? std::nullopt : acs_char(lines.acsc, line->vt100);
    if (acs) return {std::string(1, *acs), true};
    return {std::string(1, line->ascii), false};
  }
  if (std::optional<std::string> bytes = in_set(to_set, glyph)) return {*bytes, false};
  return {"?", false};
}

// The key of every byte from 0x80 on in a single-byte set; empty when no
// such byte is a character of its own there (ASCII, or a set of several
// bytes a character).
std::vector<KeyCode> keys_of_set(const std::string& codeset) {
  Converter from_set("UTF-8", codeset.c_str());
  std::vector<KeyCode> keys(128, unknown_key);
  bool any = false;
  for (int b = 0x80; b < 0x100; ++b) {
    const std::optional<std::string> utf8 = from_set.convert(std::string(1, static_cast<char>(b)));
    if (!utf8) continue;
    const Utf8Result r = decode_utf8(*utf8);
    if (r.status != Utf8Status::ok || r.decoded.length != utf8->size()) continue;
    any = true;
    const std::optional<std::uint8_t> cp437 = unicode_to_cp437(r.decoded.code_point);
    if (cp437 && *cp437 >= 0x20 && *cp437 != 0x7F) keys[static_cast<std::size_t>(b - 0x80)] = *cp437;
  }
  if (!any) keys.clear();
  return keys;
}

}  // namespace

const std::array<Glyph, 256>& utf8_glyphs() {
  static const std::array<Glyph, 256> table = [] {
    std::array<Glyph, 256> t;
    for (int b = 0; b < 256; ++b) append_utf8(t[static_cast<std::size_t>(b)].bytes, screen_glyph(b));
    return t;
  }();
  return table;
}

TerminalCharset charset_for(std::string_view codeset, const LineDrawing& lines) {
  TerminalCharset charset;
  if (names_utf8(codeset)) {
    charset.glyphs = utf8_glyphs();
    return charset;
  }
  charset.utf8 = false;
  const std::string name(codeset);
  Converter to_set(name.c_str(), "UTF-8");
  Converter to_ascii("ASCII", "UTF-8");
  Converter& target = to_set.ok() ? to_set : to_ascii;
  bool line_drawing = false;
  for (int b = 0; b < 256; ++b) {
    Glyph& g = charset.glyphs[static_cast<std::size_t>(b)];
    g = glyph_in_set(b, target, lines);
    line_drawing = line_drawing || g.line_drawing;
  }
  if (line_drawing) {
    charset.acs_enable = lines.enable;
    charset.acs_on = lines.on;
    charset.acs_off = lines.off;
  }
  if (to_set.ok()) charset.byte_keys = keys_of_set(name);
  return charset;
}

std::string locale_codeset() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr ? codeset : "";
}

}  // namespace quenador
