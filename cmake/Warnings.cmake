# SPDX-License-Identifier: GPL-3.0-or-later
# Every target of the project gets the same warnings and, when asked for, the
# same sanitizers; the flags are global so that tests and tools match the
# libraries they link.
add_compile_options(-Wall -Wextra -Wpedantic)
if(QUENADOR_WERROR)
  add_compile_options(-Werror)
endif()

if(QUENADOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# quenador_library(NAME SOURCES... DEPENDS libs...)
# A static library of one subsystem, with its folder's parent as include root
# so that code includes "text/letter_order.hpp", "ui/strings.hpp" and so on.
# A folder that holds only headers so far gives an interface library.
function(quenador_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# quenador_folder_library(NAME DEPENDS libs...)
# The library of a subsystem folder: every .cpp file in it (not in its
# subfolders), so that a new topic needs only its new file.
function(quenador_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  quenador_library(${name} SOURCES ${sources} DEPENDS ${ARG_DEPENDS})
endfunction()
