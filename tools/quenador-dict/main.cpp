// quenador-dict: makes the five dictionary tables from a word list.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "search/search_run.hpp"
#include "tools/common/tool_host.hpp"
#include "tools/quenador-dict/dictionary_writer.hpp"
#include "tools/quenador-dict/word_list.hpp"

namespace {

using namespace quenador;

constexpr std::string_view usage =
    "Usage: quenador-dict [--dir OUTDIR] WORDLIST\n"
    "\n"
    "Makes the dictionary tables Palabra5.dbf to Palabra9.dbf in OUTDIR (default:\n"
    "the current folder) from WORDLIST, a UTF-8 file of one word per line. Words\n"
    "with capitals, with characters that are not letters of code page 437, or of\n"
    "fewer than 5 or more than 9 letters are skipped, and duplicates dropped.\n"
    "The tables are replaced only when all five have been written.\n"
    "\n"
    "Uso: quenador-dict [--dir CARPETA] LISTA\n"
    "Crea Palabra5.dbf a Palabra9.dbf en CARPETA a partir de LISTA (UTF-8, una\n"
    "palabra por línea).\n";

void fail(const std::string& message) { std::fprintf(stderr, "quenador-dict: %s\n", message.c_str()); }

bool is_folder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void print_summary(const dict::WordList& list) {
  int total = 0;
  for (int length = dict::shortest_word; length <= dict::longest_word; ++length) {
    const auto n = static_cast<int>(list.by_length[static_cast<std::size_t>(length - dict::shortest_word)].size());
    std::printf("%s: %d word%s\n", dictionary_name(length).c_str(), n, n == 1 ? "" : "s");
    total += n;
  }
  const dict::SkippedWords& s = list.skipped;
  std::printf("Words in the tables: %d. Skipped: %d with capitals, %d with other characters, %d of other "
              "lengths. Duplicates dropped: %d.\n",
              total, s.with_capitals, s.with_other_characters, s.of_other_lengths, s.duplicates);
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  std::string word_list;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(usage.data(), stdout);
      return 0;
    }
    if (arg == "--dir" && i + 1 < argc) {
      folder = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && word_list.empty()) {
      word_list = arg;
    } else {
      std::fputs(usage.data(), stderr);
      return 2;
    }
  }
  if (word_list.empty()) {
    std::fputs(usage.data(), stderr);
    return 2;
  }
  if (!folder.empty() && !is_folder(folder)) {
    fail("no folder " + folder);
    return 1;
  }

  tools::start_tool();
  std::string error;
  const std::optional<dict::WordList> list = dict::read_word_list(word_list, error);
  if (!list) {
    fail(error);
    return 1;
  }
  if (!dict::write_dictionaries(folder, *list, error)) {
    fail(error);
    return 1;
  }
  print_summary(*list);
  return 0;
}
