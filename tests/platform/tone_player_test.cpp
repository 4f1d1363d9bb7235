// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/tone_player.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/common/file_contents.hpp"
#include "tests/common/temporary_folder.hpp"

namespace quenador {
namespace {

// The samples a tone leaves in a file through ALSA's file plugin, which
// writes what it is given as raw samples (over the null device).
std::vector<std::int16_t> recorded_tone(unsigned frequency_hz, unsigned ms) {
  const test_support::TemporaryFolder dir("quenador-tone");
  const std::string file = dir.file("tone.raw");
  {
    TonePlayer player("file:FILE=" + file + ",FORMAT=raw");
    EXPECT_TRUE(player.play(frequency_hz, ms));
  }
  const std::string bytes = test_support::file_bytes(file);
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const auto lo = static_cast<unsigned char>(bytes[2 * i]);
    const auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
    samples[i] = static_cast<std::int16_t>(lo | (hi << 8));
  }
  return samples;
}

int sign_changes(const std::vector<std::int16_t>& samples) {
  int n = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) n += (samples[i - 1] < 0) != (samples[i] < 0);
  return n;
}

TEST(TonePlayer, ToneOnTheFileDeviceHasItsFrequencyAndLength) {
  struct Case {
    unsigned hz, ms;
  };
  for (const Case& c : std::vector<Case>{{880, 100}, {50, 100}, {100, 1000}}) {
    const std::vector<std::int16_t> samples = recorded_tone(c.hz, c.ms);
    const double seconds = static_cast<double>(samples.size()) / tone_sample_rate;
    EXPECT_NEAR(seconds * 1000, c.ms, c.ms * 0.02) << c.hz;
    // A square wave changes sign twice a period.
    const double hz = sign_changes(samples) / 2.0 / seconds;
    EXPECT_NEAR(hz, c.hz, c.hz * 0.02 + 1 / seconds) << c.hz;
    for (std::int16_t s : samples) ASSERT_NE(s, 0);  // a wave, not silence
  }
}

TEST(TonePlayer, MissingDeviceFailsAndStaysFailed) {
  TonePlayer player("quenador_no_such_device");
  EXPECT_FALSE(player.play(880, 100));
  EXPECT_FALSE(player.play(880, 100));
}

}  // namespace
}  // namespace quenador
