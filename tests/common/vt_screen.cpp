// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/common/vt_screen.hpp"

#include <cstdio>
#include <cstdlib>

#include "text/utf8.hpp"

namespace quenador::test_support {

std::string VtScreen::text(int row, int col, int length) const {
  std::string out;
  for (int c = col; c < col + length && c < cols_; ++c) append_utf8(out, at(row, c).glyph);
  return out;
}

void VtScreen::play(std::string_view bytes) {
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

void VtScreen::put(char32_t glyph) {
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

std::size_t VtScreen::escape(std::string_view bytes) {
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

void VtScreen::csi(const std::string& params, char final) {
  if (final == 'H') {
    int r = 1, c = 1;
    if (std::sscanf(params.c_str(), "%d;%d", &r, &c) != 2 || r < 1 || c < 1 || r > rows_ || c > cols_) {
      faults_.push_back("bad cursor position " + params);
      return;
    }
    row_ = r - 1;
    col_ = c - 1;
  } else if (final == 'm') {
    select_graphic_rendition(params);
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

void VtScreen::select_graphic_rendition(const std::string& params) {
  std::vector<int> p;
  std::size_t from = 0;
  for (;;) {
    const std::size_t semicolon = params.find(';', from);
    const std::string one = params.substr(from, semicolon == std::string::npos ? std::string::npos : semicolon - from);
    p.push_back(one.empty() ? 0 : std::atoi(one.c_str()));
    if (semicolon == std::string::npos) break;
    from = semicolon + 1;
  }
  for (std::size_t i = 0; i < p.size(); ++i) {
    const int n = p[i];
    if (n == 0) {
      bold_ = reverse_ = false;
      foreground_.clear();
      background_.clear();
    } else if (n == 1 || n == 22) {
      bold_ = n == 1;
    } else if (n == 7 || n == 27) {
      reverse_ = n == 7;
    } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
      foreground_ = std::to_string(n);
    } else if (n >= 40 && n <= 47) {
      background_ = std::to_string(n);
    } else if ((n == 38 || n == 48) && i + 4 < p.size() && p[i + 1] == 2) {
      std::string& colour = n == 38 ? foreground_ : background_;
      colour = std::to_string(n) + ";2;" + std::to_string(p[i + 2]) + ";" + std::to_string(p[i + 3]) + ";" +
               std::to_string(p[i + 4]);
      i += 4;
    } else {
      faults_.push_back("unknown SGR parameter " + std::to_string(n) + " in " + params);
    }
  }
  sgr_ = std::string("0") + (bold_ ? ";1" : "") + (reverse_ ? ";7" : "") +
         (foreground_.empty() ? "" : ";" + foreground_) + (background_.empty() ? "" : ";" + background_);
}

}  // namespace quenador::test_support
