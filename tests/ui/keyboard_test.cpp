// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keyboard.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/common/console_test.hpp"

namespace quenador {
namespace {

using namespace test_support;

using Keyboard = ConsoleTest;

constexpr KeyCode yes_no[] = {'s', 'S', keys::enter, 'n', 'N', keys::esc, 0};
constexpr KeyCode empty_list[] = {0};

TEST_F(Keyboard, ReadKeyGivesTheCode) {
  for (KeyCode k : {KeyCode{keys::up}, KeyCode{'a'}, KeyCode{keys::enter}, KeyCode{0xA4}, KeyCode{keys::f4}}) {
    console.keys({k});
    EXPECT_EQ(read_key(), k);
  }
}

TEST_F(Keyboard, TheScreenIsShownBeforeEveryWait) {
  sound_on = 1;
  const auto write_and_wait = [&](std::string_view text, auto wait) {
    move_to(2, 3);
    write_text(text);
    wait();
    EXPECT_EQ(console.text(2, 3, static_cast<int>(text.size())), text);
  };
  constexpr KeyCode only_b[] = {'b', 0};
  console.keys({'a'}).then(ScriptStep::wait()).keys({'b'});
  write_and_wait("antes de leer", [] { read_key(); });
  write_and_wait("antes de mirar", [] { poll_key_in(nullptr); });
  write_and_wait("antes de esperar", [&] { wait_key_in(only_b); });
  write_and_wait("antes de sonar", [] { tone(880, 0.1f); });
  EXPECT_TRUE(console.script_done());
}

// Work left for the next wait is done there once, with the screen already
// shown, before the key is read; one left again before that wait replaces
// it, and a wait inside it does not do it again.
TEST_F(Keyboard, WorkLeftForTheNextWaitIsDoneOnceWithTheScreenShown) {
  std::vector<std::string> done;
  move_to(4, 5);
  write_text("resultado");
  when_waiting([&] { done.push_back("replaced"); });
  when_waiting([&] {
    done.push_back(console.text(4, 5, 9));
    EXPECT_EQ(read_key(), 'a');  // a wait of its own
  });
  EXPECT_TRUE(done.empty());
  console.keys({'a', 'b', 'c'}).then(ScriptStep::wait());
  EXPECT_EQ(read_key(), 'b');
  EXPECT_EQ(done, std::vector<std::string>{"resultado"});
  EXPECT_EQ(poll_key_in(nullptr), 0);  // 'c', refused: nothing left to do
  EXPECT_EQ(done.size(), 1u);
  when_waiting([&] { done.push_back("al mirar"); });
  EXPECT_EQ(poll_key_in(nullptr, 0), 0);
  EXPECT_EQ(done.back(), "al mirar");
}

TEST_F(Keyboard, KeyInList) {
  struct Case { KeyCode key; const KeyCode* list; KeyCode result; };
  const KeyCode extended_s = 0x100 + 's';
  for (const Case& c : std::vector<Case>{{'s', yes_no, 's'},
                                         {'N', yes_no, 'N'},
                                         {keys::esc, yes_no, keys::esc},
                                         {'x', yes_no, 0},
                                         {extended_s, yes_no, 0},  // the whole 16 bits count
                                         {keys::enter + 0x100, yes_no, 0},
                                         {'s', empty_list, 0},
                                         {0, yes_no, 0},
                                         {'s', nullptr, 0}}) {
    EXPECT_EQ(key_in_list(c.key, c.list), c.result) << c.key;
  }
}

TEST_F(Keyboard, WaitKeyInRefusesOtherKeysWithTheErrorBeep) {
  sound_on = 1;
  console.keys({'x', keys::f1, 'n'});
  EXPECT_EQ(wait_key_in(yes_no), 'n');
  EXPECT_EQ(console.tones(), (std::vector<RecordedTone>{{50, 100}, {50, 100}}));
  EXPECT_TRUE(console.script_done());
}

TEST_F(Keyboard, WithSoundOffRefusedKeysAreSilentAndCostNoTime) {
  console.keys({'x', keys::f1, 'n'});
  EXPECT_EQ(wait_key_in(yes_no), 'n');
  EXPECT_TRUE(console.tones().empty());
  EXPECT_EQ(console.clock_ms(), 0u);
}

TEST_F(Keyboard, PollWithoutAKeyAnswersAtOnceAndReadsNothing) {
  console.then(ScriptStep::wait()).keys({'s'});
  EXPECT_EQ(poll_key_in(yes_no), 0);
  EXPECT_EQ(console.keys_left(), 1u);
  EXPECT_EQ(poll_key_in(yes_no), 's');
  EXPECT_TRUE(console.tones().empty());
}

TEST_F(Keyboard, PollWithARefusedKeyBeepsAndTakesIt) {
  sound_on = 1;
  console.keys({keys::f10});
  EXPECT_EQ(poll_key_in(yes_no), 0);
  EXPECT_EQ(console.tones(), (std::vector<RecordedTone>{{50, 100}}));
  EXPECT_TRUE(console.script_done());
}

TEST_F(Keyboard, CapsLockFollowsTheKeyboard) {
  EXPECT_FALSE(caps_lock_on());
  console.set_caps_lock(true);
  EXPECT_TRUE(caps_lock_on());
  console.then(ScriptStep::set_caps(false)).keys({'a'});
  EXPECT_EQ(poll_key_in(empty_list), 0);
  EXPECT_FALSE(caps_lock_on());
}

TEST_F(Keyboard, ToneLengthIsTheTruncatedSinglePrecisionProductInItsLow16Bits) {
  struct Case { std::uint16_t hz; float seconds; unsigned ms; };
  sound_on = 1;
  for (const Case& c : std::vector<Case>{{100, 1.0f, 1000},
                                         {50, 0.1f, 100},
                                         {880, 0.1f, 100},
                                         {440, 0.0009f, 0},
                                         {440, 0.0019f, 1},
                                         {440, 65.535f, 65535},
                                         {440, 65.536f, 0},
                                         {440, 70.0f, 70000 % 65536},
                                         {440, -0.5f, 65536 - 500}}) {
    console.clear_tones();
    EXPECT_TRUE(tone(c.hz, c.seconds));
    EXPECT_EQ(console.tones(), (std::vector<RecordedTone>{{c.hz, c.ms}})) << c.seconds;
  }
}

TEST_F(Keyboard, ToneWithSoundOffPlaysNothingAndTakesNoTime) {
  EXPECT_FALSE(tone(100, 1.0f));
  error_beep();
  EXPECT_TRUE(console.tones().empty());
  EXPECT_EQ(console.clock_ms(), 0u);
  sound_on = 2;  // any value but 0 is on
  EXPECT_TRUE(tone(880, 0.1f));
  EXPECT_EQ(console.tones(), (std::vector<RecordedTone>{{880, 100}}));
}

}  // namespace
}  // namespace quenador
