// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/status.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/console_test.hpp"
#include "text/cp437_literal.hpp"
#include "ui/keyboard.hpp"
#include "ui/screen.hpp"
#include "ui/strings.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace test_support;

class Status : public ConsoleTest {
 public:
  // Fills the screen with marks, so that what a message blanks shows.
  void fill_screen() {
    // Only the background is set. The marks get the 0x17 that expect_rest_untouched() looks for as
    // long as the text colour is still 7, so call this before anything changes that colour.
    set_back_colour(1);
    for (int row = 0; row < screen_rows; ++row) {
      move_to(static_cast<std::uint8_t>(row), 0);
      // Row 24 stops one cell short, so that the fill does not run past the last cell and scroll
      // the marks away.
      write_text(std::string(row == 24 ? 79 : 80, '#'));
    }
    set_back_colour(0);
  }

  // Rows other than the status area still hold the marks.
  void expect_rest_untouched(const ScreenImage& s) {
    // A sample of the rows above the status area: the two at the top and row 21, right next to it.
    // Row 24 is compared over 79 cells, as fill_screen() leaves its last one unmarked.
    for (int row : {0, 1, 21}) EXPECT_TRUE(cells_are(s, row, 0, std::string(80, '#'), 0x17)) << row;
    EXPECT_TRUE(cells_are(s, 24, 0, std::string(79, '#'), 0x17));
  }

  // Checks the screen at the moment the program waits for the next key.
  void at_wait(std::function<void(const ScreenImage&)> check) {
    // The step joins the console's script and runs later, inside the call under test, so check is
    // captured by value. Its place in the script counts: queued before a key, it sees the screen
    // as it is when that key is awaited. Checks that refer to locals of the test need those locals
    // alive until then.
    console.then(ScriptStep::expect([check, this](const ScreenImage& s) {
      check(s);
      checked = true;
    }));
  }

  void expect_status_blank_black(const ScreenImage& s) {
    EXPECT_TRUE(blank_on(s, 22, 0));
    EXPECT_TRUE(blank_on(s, 23, 0));
    // Only the background bits are compared, because the text colour left behind differs: 7 after
    // a question or an alert, 2 after a notice.
    EXPECT_EQ(current_attribute() & 0x70, 0);
    EXPECT_TRUE(cursor_at(s, 23, 0));
  }

  // Set by the step that at_wait() queues. Expectations inside a step that never runs cannot fail,
  // so tests look at this flag to know that theirs did run.
  bool checked = false;
};

TEST_F(Status, ClearStatusBlanksBothRowsInTheColour) {
  fill_screen();
  set_text_colour(7);
  clear_status(4);
  const ScreenImage& s = shown();
  EXPECT_TRUE(row_blank(s, 22, 0x47));
  EXPECT_TRUE(row_blank(s, 23, 0x47));
  expect_rest_untouched(s);
  EXPECT_TRUE(cursor_at(s, 23, 0));
  EXPECT_EQ(current_attribute(), 0x47);
}

TEST_F(Status, QuestionShowsItsPromptAndWaitsAfterIt) {
  fill_screen();
  const auto question = "¿Quieres terminar el programa?"_cp;
  // The columns below depend on one byte per character: the question fills columns 0 to 29, a
  // blank follows at 30, and the cursor waits at 31.
  ASSERT_EQ(question.size(), 30u);
  at_wait([&](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 22, 0, question, 0x07));
    EXPECT_TRUE(blank_on(s, 22, 0, 30));
    EXPECT_TRUE(cells_are(s, 23, 0, "ENTER, s: Sí.  ESC, n: No"_cp, 0x02));
    EXPECT_TRUE(blank_on(s, 23, 0, 25));
    expect_rest_untouched(s);
    EXPECT_TRUE(cursor_at(s, 22, 31));
  });
  set_cursor(0);
  console.keys({keys::enter});
  EXPECT_TRUE(ask_yes_no(question));
  EXPECT_TRUE(checked);
  const ScreenImage& s = shown();
  expect_status_blank_black(s);
  expect_rest_untouched(s);
  // Text colour 7 is that of the question, not the 2 used for the key help on row 23.
  EXPECT_EQ(current_attribute(), 0x07);
}

TEST_F(Status, QuestionAnswers) {
  struct Case { std::vector<KeyCode> keys; bool yes; int beeps; };
  for (const Case& c : std::vector<Case>{{{keys::enter}, true, 0},
                                         {{'s'}, true, 0},
                                         {{'S'}, true, 0},
                                         {{keys::esc}, false, 0},
                                         {{'n'}, false, 0},
                                         {{'N'}, false, 0},
                                         {{'x', ' ', keys::f1, 0x100 + 's', 'S'}, true, 4},
                                         {{'y', 'N'}, false, 1}}) {
    restart();
    sound_on = 1;
    for (KeyCode k : c.keys) console.keys({k});
    // One key more than the answer needs: finding it still queued shows that the question ended on
    // the accepted key and read no further.
    console.keys({'z'});  // left unread
    EXPECT_EQ(ask_yes_no("¿Seguro?"_cp), c.yes) << c.keys.back();
    EXPECT_EQ(console.keys_left(), 1u);
    EXPECT_EQ(console.tones(), std::vector<RecordedTone>(static_cast<std::size_t>(c.beeps), error_tone));
  }
}

TEST_F(Status, RefusedKeyLeavesTheQuestionUp) {
  sound_on = 1;
  console.keys({'x'});
  // Queued between the two keys, so it runs after "x" has been refused and before "n" is read. The
  // question is 7 cells long and is followed by a blank, hence column 8.
  at_wait([&](const ScreenImage& s) {
    EXPECT_EQ(console.tones(), std::vector<RecordedTone>{error_tone});
    EXPECT_TRUE(cells_are(s, 22, 0, "¿Grabo?"_cp, 0x07));
    EXPECT_TRUE(cells_are(s, 23, 0, "ENTER, s: Sí."_cp, 0x02));
    EXPECT_TRUE(cursor_at(s, 22, 8));
  });
  console.keys({'n'});
  EXPECT_FALSE(ask_yes_no("¿Grabo?"_cp));
  EXPECT_TRUE(checked);
}

TEST_F(Status, LongMessagesAreCutToTheRow) {
  // The text has 82 characters and only its 80th is a "b", so a cut one cell too early would show.
  // The question, the alert and the notice all have to cut it at the same place.
  const std::string long_text = std::string(79, 'a') + "bcd";
  at_wait([&](const ScreenImage& s) {
    EXPECT_TRUE(cells_are(s, 22, 0, long_text.substr(0, 80), 0x07));
    EXPECT_TRUE(cells_are(s, 23, 0, "ENTER", 0x02));
    // The blank after the question is off the row, so the cursor stays
    // where the text ended.
    EXPECT_TRUE(cursor_at(s, 23, 0));
  });
  console.keys({'s'});
  EXPECT_TRUE(ask_yes_no(long_text));
  at_wait([&](const ScreenImage& s) { EXPECT_TRUE(cells_are(s, 22, 0, long_text.substr(0, 80), 0x47)); });
  console.keys({' '});
  show_alert(long_text);
  at_wait([&](const ScreenImage& s) { EXPECT_TRUE(cells_are(s, 22, 0, long_text.substr(0, 80), 0x07)); });
  console.keys({'q'});
  show_notice(long_text);
}

TEST_F(Status, WaitMessageStaysWithTheCursorAfterIt) {
  fill_screen();
  set_cursor(0);
  // No key is scripted, since this message returns at once without waiting for one. "Buscando"
  // takes 8 cells, the dots 3 and the blank 1, which puts the cursor at column 12.
  show_wait("Buscando");
  // Shown at once, before the caller's long work.
  const ScreenImage& s = console.screen();
  EXPECT_TRUE(cells_are(s, 22, 0, "Buscando... ", 0x07));
  EXPECT_TRUE(blank_on(s, 22, 0, 12));
  EXPECT_TRUE(cells_are(s, 23, 0, "Espera un momento, por favor.", 0x02));
  EXPECT_TRUE(blank_on(s, 23, 0, 29));
  expect_rest_untouched(s);
  EXPECT_TRUE(cursor_at(s, 22, 12));
  EXPECT_TRUE(console.script_done());
  EXPECT_TRUE(console.tones().empty());
}

TEST_F(Status, WaitMessageIsNotCut) {
  // With the dots and the blank the message is 82 characters long, so two of them run over into
  // row 23. They are still visible there, which also fixes the order of drawing: the line asking
  // to wait starts at column 0 and would cover them if it were written after the message.
  show_wait(std::string(78, 'w'));
  EXPECT_TRUE(cells_are(shown(), 22, 0, std::string(78, 'w') + "..", 0x07));
  EXPECT_TRUE(cells_are(shown(), 23, 0, ". ", 0x07));
}

TEST_F(Status, AlertIsRedSoundsFirstAndEndsOnlyOnSpace) {
  fill_screen();
  sound_on = 1;
  set_cursor(0);
  const auto message = "Falta memoria para crear una nueva base de datos"_cp;
  at_wait([&](const ScreenImage& s) {
    // The tone is already recorded when the first key is awaited, so it sounds before the wait and
    // not after it.
    EXPECT_EQ(console.tones(), std::vector<RecordedTone>{alert_tone});
    EXPECT_TRUE(cells_are(s, 22, 0, message, 0x47));
    EXPECT_TRUE(blank_on(s, 22, 4, static_cast<int>(message.size())));
    EXPECT_TRUE(cells_are(s, 23, 0, "Pulsa ESPACIO para continuar: ", 0x47));
    EXPECT_TRUE(blank_on(s, 23, 4, 30));
    expect_rest_untouched(s);
    EXPECT_TRUE(cursor_at(s, 23, 30));
  });
  console.keys({keys::enter, keys::esc, 'x', ' ', 'z'});
  show_alert(message);
  EXPECT_TRUE(checked);
  EXPECT_EQ(console.keys_left(), 1u);
  // One alert tone, then one error tone for each of ENTER, ESC and "x". The space ends the alert
  // silently and leaves "z" unread.
  EXPECT_EQ(console.tones(), (std::vector<RecordedTone>{alert_tone, error_tone, error_tone, error_tone}));
  const ScreenImage& s = shown();
  expect_status_blank_black(s);
  expect_rest_untouched(s);
  EXPECT_EQ(current_attribute(), 0x07);
}

TEST_F(Status, AlertWithSoundOffIsSilentAndTakesNoTime) {
  // ENTER is refused here too, so the empty tone list covers the error tone as well as the alert
  // tone. The clock still at 0 means that no pause takes the place of a tone.
  console.keys({keys::enter, ' '});
  show_alert("Error");
  EXPECT_TRUE(console.tones().empty());
  EXPECT_EQ(console.clock_ms(), 0u);
  EXPECT_TRUE(console.script_done());
}

TEST_F(Status, NoticeEndsOnAnyKey) {
  // A letter, ESC, a function key and an arrow: ESC has no special meaning here, and special keys
  // count as much as characters do.
  for (KeyCode key : {KeyCode{'q'}, KeyCode{keys::esc}, KeyCode{keys::f10}, KeyCode{keys::up}}) {
    restart();
    fill_screen();
    sound_on = 1;
    set_cursor(0);
    const auto message = "Búsqueda concluida"_cp;
    at_wait([&](const ScreenImage& s) {
      EXPECT_TRUE(cells_are(s, 22, 0, message, 0x07));
      EXPECT_TRUE(blank_on(s, 22, 0, static_cast<int>(message.size())));
      EXPECT_TRUE(cells_are(s, 23, 0, "Pulsa una tecla para continuar: ", 0x02));
      EXPECT_TRUE(blank_on(s, 23, 0, 32));
      EXPECT_TRUE(cursor_at(s, 23, 32));
    });
    console.keys({key, 'z'});
    show_notice(message);
    EXPECT_TRUE(checked);
    EXPECT_EQ(console.keys_left(), 1u);
    EXPECT_TRUE(console.tones().empty());
    const ScreenImage& s = shown();
    expect_status_blank_black(s);
    expect_rest_untouched(s);
    // The text colour left is the 2 of the prompt on row 23, where a question or an alert leaves
    // 7.
    EXPECT_EQ(current_attribute(), 0x02);
  }
}

TEST_F(Status, HelpLinesAreBlackOnGreenAndLeaveTheCursor) {
  fill_screen();
  for (bool visible : {false, true}) {
    move_to(5, 7);
    set_cursor(visible ? 1 : 0);
    // Exactly a full row, which carries the writing position on to row 23; the second text must
    // still start at column 0 there.
    const std::string first(80, 'F');
    show_help_lines(first, "ENTER: acepta. ESC: anula. ARRIBA, ABAJO: mueve");
    const ScreenImage& s = shown();
    EXPECT_TRUE(cells_are(s, 22, 0, first, 0x20));
    EXPECT_TRUE(cells_are(s, 23, 0, "ENTER: acepta. ESC: anula. ARRIBA, ABAJO: mueve", 0x20));
    EXPECT_TRUE(blank_on(s, 23, 2, 47));
    expect_rest_untouched(s);
    EXPECT_TRUE(cursor_at(s, 5, 7, visible));
    // Position and visibility of the cursor are kept, but the colours are not: black on green
    // stays current, so a caller has to set its own before writing.
    EXPECT_EQ(current_attribute(), 0x20);
  }
  EXPECT_TRUE(console.script_done());
}

TEST_F(Status, StderrPathPrintsAlertsAndAnswersNo) {
  // Setting a path returns the one it replaces, here the screen path, and comparing addresses
  // tells which object it is.
  EXPECT_EQ(&set_message_path(stderr_message_path()), &screen_message_path());
  // Away from home and from the status rows, so a message function that still drew on the screen
  // would be noticed by the cursor check below.
  move_to(3, 3);
  ::testing::internal::CaptureStderr();
  show_alert("El fichero \"Año.dbf\" no existe"_cp);
  EXPECT_FALSE(ask_yes_no("¿Grabo sobre él?"_cp));
  show_wait("Buscando");
  show_notice("Búsqueda concluida"_cp);
  show_alert("Segunda");
  // Only the two alerts leave text, one line each; the question, the wait and the notice print
  // nothing. The "ñ" goes in as a CP437 byte and comes out in the encoding of this source file.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "El fichero \"Año.dbf\" no existe\nSegunda\n");
  const ScreenImage& s = shown();
  for (int row = 0; row < screen_rows; ++row) EXPECT_TRUE(row_blank(s, row, 0x07)) << row;
  EXPECT_TRUE(cursor_at(s, 3, 3));
  EXPECT_TRUE(console.script_done());
  // The help and the blanking still reach the screen.
  show_help_lines("uno", "dos");
  EXPECT_TRUE(cells_are(shown(), 22, 0, "uno", 0x20));
  clear_status(0);
  EXPECT_TRUE(blank_on(shown(), 22, 0));
  EXPECT_EQ(&set_message_path(screen_message_path()), &stderr_message_path());
}

TEST_F(Status, ReplacedPathGetsEveryMessage) {
  // The lambdas below capture nothing and can reach this list only because it is static. A static
  // also keeps its contents if the test is run again in the same process, hence the clear().
  static std::vector<std::string> seen;
  seen.clear();
  static const MessagePath recorder{
      [](std::string_view q) { seen.push_back(concat_strings("ask ", q)); return true; },
      [](std::string_view m) { seen.push_back(concat_strings("wait ", m)); },
      [](std::string_view m) { seen.push_back(concat_strings("alert ", m)); },
      [](std::string_view m) { seen.push_back(concat_strings("notice ", m)); }};
  set_message_path(recorder);
  // The answer is the one the recorder returns: no key is scripted, so true cannot come from the
  // keyboard.
  EXPECT_TRUE(ask_yes_no("q"));
  show_wait("w");
  show_alert("a");
  show_notice("n");
  EXPECT_EQ(seen, (std::vector<std::string>{"ask q", "wait w", "alert a", "notice n"}));
}

}  // namespace
}  // namespace quenador
