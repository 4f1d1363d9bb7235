// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/resize_signal.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

namespace quenador {
namespace {

bool readable(int fd) {
  pollfd ready{fd, POLLIN, 0};
  return poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN) != 0;
}

void someone_elses(int) {}

struct sigaction handler_of_someone_else() {
  struct sigaction action {};
  action.sa_handler = someone_elses;
  sigemptyset(&action.sa_mask);
  return action;
}

bool someone_elses_installed() {
  struct sigaction now {};
  return sigaction(SIGWINCH, nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == someone_elses;
}

class ResizeSignal : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(sigaction(SIGWINCH, nullptr, &before_), 0); }
  void TearDown() override {
    stop_watching_resizes();
    sigaction(SIGWINCH, &before_, nullptr);
  }

 private:
  struct sigaction before_ {};
};

// The window's signal makes the pipe readable and a drain empties it. Its
// ends never block: wake-ups far more than the pipe holds all return, and
// so does the drain once the pipe is empty. Programs the process starts do
// not inherit it.
TEST_F(ResizeSignal, AResizeWakesThePipeWhoseEndsNeverBlock) {
  ASSERT_TRUE(watch_resizes());
  const int fd = resize_fd();
  ASSERT_GE(fd, 0);
  EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_FALSE(readable(fd));
  raise(SIGWINCH);
  EXPECT_TRUE(readable(fd));
  drain_resizes();
  EXPECT_FALSE(readable(fd));
  for (int i = 0; i < 200000; ++i) wake_for_redraw();
  EXPECT_TRUE(readable(fd));
  drain_resizes();
  EXPECT_FALSE(readable(fd));
}

// Stopping puts the handler of before back, unless someone has put one of
// their own in place of ours meanwhile: theirs stays.
TEST_F(ResizeSignal, StoppingPutsBackTheHandlerOfBeforeOnlyOverOurs) {
  const struct sigaction theirs = handler_of_someone_else();
  ASSERT_EQ(sigaction(SIGWINCH, &theirs, nullptr), 0);
  ASSERT_TRUE(watch_resizes());
  EXPECT_FALSE(someone_elses_installed());
  stop_watching_resizes();
  EXPECT_TRUE(someone_elses_installed());

  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  ASSERT_EQ(sigaction(SIGWINCH, &default_action, nullptr), 0);
  ASSERT_TRUE(watch_resizes());
  ASSERT_EQ(sigaction(SIGWINCH, &theirs, nullptr), 0);
  stop_watching_resizes();
  EXPECT_TRUE(someone_elses_installed());
}

}  // namespace
}  // namespace quenador
