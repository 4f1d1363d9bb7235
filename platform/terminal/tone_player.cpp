// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/tone_player.hpp"

#if QUENADOR_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <thread>

namespace quenador {

#if QUENADOR_HAVE_ALSA
namespace {

constexpr std::int16_t amplitude = 6000;  // about a fifth of full scale
constexpr unsigned latency_us = 50'000;

// ALSA reports its own errors on standard error unless told otherwise;
// a missing device is answered with the terminal's bell instead.
void quiet(const char*, int, const char*, int, const char*, ...) {}

// Sample i of the wave: each half period is high or low. Counting half
// periods in whole numbers keeps the frequency exact over any duration.
std::int16_t square_wave_sample(std::uint64_t i, unsigned frequency_hz) {
  const std::uint64_t half_periods = i * 2 * frequency_hz / tone_sample_rate;
  return half_periods % 2 == 0 ? amplitude : static_cast<std::int16_t>(-amplitude);
}

}  // namespace

TonePlayer::TonePlayer(std::string device) : device_(std::move(device)) {}

TonePlayer::~TonePlayer() { close(); }

bool TonePlayer::open() {
  if (pcm_ != nullptr) return true;
  if (unavailable_) return false;
  snd_lib_error_set_handler(quiet);
  if (snd_pcm_open(&pcm_, device_.c_str(), SND_PCM_STREAM_PLAYBACK, 0) < 0) {
    pcm_ = nullptr;
    unavailable_ = true;
    return false;
  }
  if (snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, tone_sample_rate, 1,
                         latency_us) < 0) {
    close();
    unavailable_ = true;
    return false;
  }
  return true;
}

void TonePlayer::close() {
  if (pcm_ == nullptr) return;
  snd_pcm_close(pcm_);
  pcm_ = nullptr;
}

bool TonePlayer::play(unsigned frequency_hz, unsigned ms) {
  if (!open()) return false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // Above half the sample rate a square wave has no samples to show it.
  frequency_hz = std::min(frequency_hz, tone_sample_rate / 2);

  if (snd_pcm_state(pcm_) != SND_PCM_STATE_PREPARED) snd_pcm_prepare(pcm_);
  const std::uint64_t frames = static_cast<std::uint64_t>(tone_sample_rate) * ms / 1000;
  std::array<std::int16_t, 1024> buffer{};
  for (std::uint64_t done = 0; done < frames;) {
    const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), frames - done));
    for (std::size_t k = 0; k < chunk; ++k) {
      buffer[k] = frequency_hz == 0 ? 0 : square_wave_sample(done + k, frequency_hz);
    }
    std::size_t written = 0;
    while (written < chunk) {
      snd_pcm_sframes_t n = snd_pcm_writei(pcm_, buffer.data() + written, chunk - written);
      if (n < 0) n = snd_pcm_recover(pcm_, static_cast<int>(n), 1);  // an underrun starts again
      if (n < 0) break;
      written += static_cast<std::size_t>(n);
    }
    if (written < chunk) break;  // the device failed: the rest is silence
    done += chunk;
  }
  snd_pcm_drain(pcm_);
  // A device that does not keep time (a file, the null device) still
  // takes as long as the tone.
  std::this_thread::sleep_until(end);
  return true;
}

#else  // no ALSA: no device ever opens, and the host rings the bell instead

TonePlayer::TonePlayer(std::string device) : device_(std::move(device)) {}
TonePlayer::~TonePlayer() = default;
bool TonePlayer::open() { return false; }
void TonePlayer::close() {}
bool TonePlayer::play(unsigned, unsigned) { return false; }

#endif

}  // namespace quenador
