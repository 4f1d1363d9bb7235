# SPDX-License-Identifier: GPL-3.0-or-later
# The tests' support library, quenador_test_support: what the tests of every
# folder and the fuzz entries share. Its .cpp files need no GoogleTest, so
# that the fuzz build links them too; the checks and fixtures that use
# GoogleTest are headers only. Included by tests/ and by fuzz/, whichever
# comes first.
if(NOT TARGET quenador_test_support)
  file(GLOB quenador_test_support_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
  list(FILTER quenador_test_support_sources EXCLUDE REGEX "(_test|screen_shown)\\.cpp$")
  quenador_library(quenador_test_support SOURCES ${quenador_test_support_sources}
    DEPENDS quenador_search quenador_table quenador_ui quenador_platform quenador_text)
  # python_dbf.cpp runs python_dbf.py from this folder.
  target_compile_definitions(quenador_test_support PRIVATE QUENADOR_TEST_SUPPORT_DIR="${CMAKE_CURRENT_LIST_DIR}")
  # What the real terminal's screen writer shows, checked against the model:
  # apart, so that only the tests of the terminal (and its fuzz entry) link
  # ncursesw, iconv and ALSA.
  quenador_library(quenador_test_terminal_support SOURCES ${CMAKE_CURRENT_LIST_DIR}/screen_shown.cpp
    DEPENDS quenador_test_support quenador_terminal quenador_platform quenador_text)
endif()
