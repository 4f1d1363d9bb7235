// SPDX-License-Identifier: GPL-3.0-or-later
// Tones as a square wave on an ALSA output, the PC speaker's sound.
#pragma once

#include <string>

struct _snd_pcm;  // ALSA's snd_pcm_t

namespace quenador {

inline constexpr unsigned tone_sample_rate = 48000;  // mono, signed 16-bit samples

class TonePlayer {
 public:
  // device is an ALSA device name, "default" for the user's output.
  explicit TonePlayer(std::string device);
  ~TonePlayer();
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;

  // Plays frequency_hz for ms milliseconds and returns when it has ended.
  // False at once when the device does not open; it is not tried again.
  bool play(unsigned frequency_hz, unsigned ms);
  // Lets the device go; the next tone opens it again.
  void close();

 private:
  bool open();

  std::string device_;
  _snd_pcm* pcm_ = nullptr;
  bool unavailable_ = false;
};

}  // namespace quenador
