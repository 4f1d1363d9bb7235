// SPDX-License-Identifier: GPL-3.0-or-later
// A fixture over Base for the tests that need python-dbf: each finds it
// first, and is skipped, saying why, where it is not installed.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "tests/common/python_dbf.hpp"

namespace quenador::test_support {

template <typename Base>
class WithPythonDbf : public Base {
 public:
  void SetUp() override {
    Base::SetUp();
    python_ = PythonDbf::find();
    if (!python_) GTEST_SKIP() << "python3 with the dbf module (python3-dbf) is not installed";
  }

 protected:
  std::optional<PythonDbf> python_;  // there in every test that is not skipped
};

}  // namespace quenador::test_support
