// A small terminal for the tests: it plays the bytes that the screen writer
// sends (cursor position, SGR colours, erase, cursor visibility and style,
// UTF-8 text) onto a grid, and records anything else as a fault: a control
// byte in the text, an unknown sequence, a write that wraps or scrolls.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "text/utf8.hpp"

namespace quenador::vt_test {

struct VtCell {
  char32_t glyph = U' ';
  std::string sgr = "0";  // the SGR parameters in force when it was written, as sent
  friend bool operator==(const VtCell&, const VtCell&) = default;
};

class VtScreen {
 public:
  VtScreen(int rows, int cols) : rows_(rows), cols_(cols), cells_(static_cast<std::size_t>(rows * cols)) {}

  const VtCell& at(int row, int col) const { return cells_[static_cast<std::size_t>(row * cols_ + col)]; }
  int cursor_row() const { return row_; }
  int cursor_col() const { return col_; }
  bool cursor_visible() const { return cursor_visible_; }
  int glyphs_written() const { return glyphs_written_; }
  const std::vector<std::string>& faults() const { return faults_; }

  // The text of a row from col, length characters, as UTF-8.
  std::string text(int row, int col, int length) const {
    std::string out;
    for (int c = col; c < col + length && c < cols_; ++c) append_utf8(out, at(row, c).glyph);
    return out;
  }

  void play(std::string_view bytes) {
    while (!bytes.empty()) {
      const auto b = static_cast<unsigned char>(bytes[0]);
      if (b == 0x1B) {
        bytes.remove_prefix(escape(bytes));
      } else if (b < 0x20 || b == 0x7F) {
        faults_.push_back("control byte " + std::to_string(b) + " in the text");
        bytes.remove_prefix(1);
      } else {
        const Utf8Result r = decode_utf8(bytes);
        if (r.status != Utf8Status::ok) {
          faults_.push_back("bad UTF-8");
          bytes.remove_prefix(1);
          continue;
        }
        put(r.decoded.code_point);
        bytes.remove_prefix(r.decoded.length);
      }
    }
  }

 private:
  void put(char32_t glyph) {
    if (col_ >= cols_) {
      faults_.push_back("text wrapped past the last column");
      col_ = 0;
      if (++row_ >= rows_) {
        faults_.push_back("the screen scrolled");
        row_ = rows_ - 1;
      }
    }
    cells_[static_cast<std::size_t>(row_ * cols_ + col_)] = {glyph, sgr_};
    ++col_;
    ++glyphs_written_;
  }

  // Plays one sequence; returns its length.
  std::size_t escape(std::string_view bytes) {
    if (bytes.size() < 2 || bytes[1] != '[') {
      faults_.push_back("escape without CSI");
      return 1;
    }
    std::size_t i = 2;
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x20 &&
           static_cast<unsigned char>(bytes[i]) <= 0x3F) {
      ++i;
    }
    if (i >= bytes.size()) {
      faults_.push_back("sequence cut short");
      return bytes.size();
    }
    const std::string params(bytes.substr(2, i - 2));
    const char final = bytes[i];
    csi(params, final);
    return i + 1;
  }

  void csi(const std::string& params, char final) {
    if (final == 'H') {
      int r = 1, c = 1;
      if (std::sscanf(params.c_str(), "%d;%d", &r, &c) != 2 || r < 1 || c < 1 || r > rows_ || c > cols_) {
        faults_.push_back("bad cursor position " + params);
        return;
      }
      row_ = r - 1;
      col_ = c - 1;
    } else if (final == 'm') {
      sgr_ = params.empty() ? "0" : params;
    } else if (final == 'J' && params == "2") {
      for (VtCell& cell : cells_) cell = {U' ', sgr_};
    } else if (final == 'l' && params == "?25") {
      cursor_visible_ = false;
    } else if (final == 'h' && params == "?25") {
      cursor_visible_ = true;
    } else if (final == 'q' && params == "2 ") {
      // DECSCUSR 2: the block cursor; nothing on the grid.
    } else {
      faults_.push_back("unknown sequence CSI " + params + final);
    }
  }

  int rows_;
  int cols_;
  std::vector<VtCell> cells_;
  int row_ = 0;
  int col_ = 0;
  bool cursor_visible_ = true;
  std::string sgr_ = "0";
  int glyphs_written_ = 0;
  std::vector<std::string> faults_;
};

}  // namespace quenador::vt_test
