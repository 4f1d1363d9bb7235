// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/caps_lock.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/common/temporary_folder.hpp"

namespace quenador {
namespace {

TEST(CapsLock, ASessionOverSshIsRemote) {
  struct Case {
    const char* ssh_connection;
    const char* ssh_tty;
    bool remote;
  };
  for (const Case& c : std::vector<Case>{
           {nullptr, nullptr, false},
           {"192.0.2.7 50022 192.0.2.1 22", "/dev/pts/3", true},
           {"192.0.2.7 50022 192.0.2.1 22", nullptr, true},  // ssh with a command, or tmux inside ssh
           {nullptr, "/dev/pts/3", true},
           {"", nullptr, true},  // set, if empty
       }) {
    EXPECT_EQ(remote_session(c.ssh_connection, c.ssh_tty), c.remote)
        << (c.ssh_connection ? c.ssh_connection : "-") << " " << (c.ssh_tty ? c.ssh_tty : "-");
  }
}

// The Caps Lock light of this machine's keyboard tells the state of a local
// session only; over SSH the user's keyboard is another, and the state stays
// off and cannot change. A pty (no console flags) without lights cannot
// change either.
TEST(CapsLock, TheLightsOfThisMachineAreReadOnlyForALocalSession) {
  const test_support::TemporaryFolder folder("quenador-leds");
  const std::filesystem::path& leds = folder.path();
  const auto light = [&](const std::string& name, const std::string& brightness) {
    std::filesystem::create_directories(leds / name);
    std::ofstream(leds / name / "brightness") << brightness;
  };
  light("input3::capslock", "0\n");
  light("input7::capslock", "1\n");
  light("input3::numlock", "1\n");
  const int pty = open("/dev/null", O_RDONLY);  // answers no keyboard question, as a pty does not
  ASSERT_GE(pty, 0);

  struct Case {
    std::string pattern;
    bool remote;
    bool on;
    bool can_change;
  };
  for (const Case& c : std::vector<Case>{
           {(leds / "*::capslock/brightness").string(), false, true, true},
           {(leds / "input3::capslock/brightness").string(), false, false, true},
           {(leds / "*::capslock/brightness").string(), true, false, false},
           {(leds / "none::capslock/brightness").string(), false, false, false},
       }) {
    SCOPED_TRACE(c.pattern + (c.remote ? " remote" : " local"));
    const CapsLockReader reader(pty, CapsLockSources{c.pattern, c.remote});
    EXPECT_EQ(reader.on(), c.on);
    EXPECT_EQ(reader.can_change(), c.can_change);
  }
  close(pty);
}

}  // namespace
}  // namespace quenador
