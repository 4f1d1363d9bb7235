# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzz entries as a library: the fuzz targets call them, and the
# robustness tests feed them the inputs that once failed. What they share
# with the tests (the scratch folder, the scripted console, the small
# terminal) is the tests' support library.
include(${PROJECT_SOURCE_DIR}/tests/common/support.cmake)
if(NOT TARGET quenador_fuzz_entries)
  set(dir ${PROJECT_SOURCE_DIR}/fuzz)
  quenador_library(quenador_fuzz_entries
    SOURCES ${dir}/table_input.cpp ${dir}/search_input.cpp ${dir}/configuration_input.cpp ${dir}/key_input.cpp
            ${dir}/text_input.cpp ${dir}/screen_input.cpp
    DEPENDS quenador_test_terminal_support quenador_test_support quenador_terminal quenador_app quenador_search quenador_table quenador_ui
            quenador_platform quenador_text)
endif()
