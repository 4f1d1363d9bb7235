// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/virtual_console.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quenador {
namespace {

TEST(VirtualConsole, KeysComeInScriptOrderAndChecksSeeThePresentedScreen) {
  VirtualConsole vc;
  ASSERT_TRUE(vc.start());
  ScreenImage screen;
  screen.at(3, 5).ch = 'X';
  int checks = 0;
  vc.keys({0x148, 27}).type("n\xA4").then(ScriptStep::expect([&](const ScreenImage& s) {
    EXPECT_EQ(s.at(3, 5).ch, 'X');
    ++checks;
  }));
  vc.keys({13});
  vc.present(screen);
  std::vector<KeyCode> read;
  for (int i = 0; i < 5; ++i) read.push_back(vc.read_key());
  EXPECT_EQ(read, (std::vector<KeyCode>{0x148, 27, 'n', 0xA4, 13}));
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(vc.script_done());
  EXPECT_EQ(vc.row_text(3).substr(5, 1), "X");
  EXPECT_EQ(vc.presents(), 1);
}

TEST(VirtualConsole, WaitsAndCapsLockChangesPassWithoutKeys) {
  VirtualConsole vc;
  vc.then(ScriptStep::wait()).then(ScriptStep::set_caps(true)).keys({'a'});
  EXPECT_FALSE(vc.key_waiting(30));
  EXPECT_FALSE(vc.caps_lock_on());
  EXPECT_FALSE(vc.key_waiting(30));
  EXPECT_TRUE(vc.caps_lock_on());
  EXPECT_TRUE(vc.key_waiting(30));
  EXPECT_EQ(vc.keys_left(), 1u);
  EXPECT_EQ(vc.read_key(), 'a');
  EXPECT_EQ(vc.clock_ms(), 60u);  // only the waits that found no key
  EXPECT_EQ(vc.steady_ms(), 60u);
}

// A suspension passes time on the clock but not on the clock of play; so
// does a window too small, whose wait lasts until it fits again and whose
// keys are dropped, however it was waited for.
TEST(VirtualConsole, SuspensionAndASmallWindowStopTheClockOfPlay) {
  VirtualConsole vc;
  vc.then(ScriptStep::wait()).then(ScriptStep::suspend_for(5000)).keys({'a'});
  vc.then(ScriptStep::resize(24, 80)).keys({'b', 'c'}).then(ScriptStep::wait()).then(ScriptStep::resize(25, 80));
  vc.then(ScriptStep::resize(24, 100)).keys({'d'}).then(ScriptStep::resize(40, 120)).keys({'e'});
  EXPECT_FALSE(vc.key_waiting(100));
  EXPECT_EQ(vc.clock_ms(), 100u);
  EXPECT_EQ(vc.play_clock_ms(), 100u);
  EXPECT_FALSE(vc.key_waiting(100));  // continued: the screen to be drawn again
  EXPECT_EQ(vc.clock_ms(), 5100u);
  EXPECT_EQ(vc.play_clock_ms(), 100u);
  EXPECT_TRUE(vc.key_waiting(100));
  EXPECT_EQ(vc.read_key(), 'a');
  // One wait from the shrink to the growth: b and c dropped, 300 ms on the
  // clock only.
  EXPECT_FALSE(vc.key_waiting(300));
  EXPECT_TRUE(vc.window_fits());
  EXPECT_EQ(vc.clock_ms(), 5400u);
  EXPECT_EQ(vc.play_clock_ms(), 100u);
  EXPECT_EQ(vc.keys_dropped(), 2);
  // A blocking read drops what comes while the window is too small too.
  EXPECT_EQ(vc.read_key(), 'e');
  EXPECT_EQ(vc.keys_dropped(), 3);
  EXPECT_TRUE(vc.script_done());
}

TEST(VirtualConsole, TonesAreRecordedAndTakeTheirTime) {
  VirtualConsole vc;
  vc.set_clock_ms(1000);
  vc.play_tone(880, 100);
  vc.play_tone(50, 100);
  EXPECT_EQ(vc.tones(), (std::vector<RecordedTone>{{880, 100}, {50, 100}}));
  EXPECT_EQ(vc.clock_ms(), 1200u);
}

TEST(VirtualConsole, ClockTicksEighteenPointTwoASecondAndWrapAtMidnight) {
  VirtualConsole vc;
  struct Case {
    std::uint64_t ms;
    std::uint32_t ticks;
  };
  for (const Case& c : std::vector<Case>{{0, 0}, {1000, 18}, {10'000, 182}, {3'600'000, 65520},
                                         {86'399'999, 1572479}, {86'400'000, 0}, {86'401'000, 18}}) {
    vc.set_clock_ms(c.ms);
    EXPECT_EQ(vc.ticks_since_midnight(), c.ticks) << c.ms;
  }
}

TEST(VirtualConsoleDeathTest, ExhaustedScriptStopsTheTestInsteadOfHanging) {
  VirtualConsole vc;
  EXPECT_DEATH(vc.read_key(), "key script has run out");
}

}  // namespace
}  // namespace quenador
