# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts in place: the program and the tools in bin/,
# the dictionary tables in share/quenador/ (the folder the installed programs
# find from their own, ../share/quenador, when the current folder holds no
# table), the manual pages, compressed, in share/man/man1/ (the English
# ones in share/man/en/man1/, which man -L en shows) and the
# copyright notice and README.md in share/doc/quenador/; for the Debian
# package also its changelog there and its lintian overrides.

install(TARGETS quenador quenador-solve quenador-dict quenador-cifras RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(quenador_installed_tables "")
foreach(length 5 6 7 8 9)
  list(APPEND quenador_installed_tables ${QUENADOR_RUN_DIR}/Palabra${length}.dbf)
endforeach()
install(FILES ${quenador_installed_tables} DESTINATION ${CMAKE_INSTALL_DATADIR}/quenador)

# The manual pages, compressed as Debian and man want them (gzip -9, with no
# name or time of the source in the header, so that every build gives the
# same bytes).
find_program(QUENADOR_GZIP gzip REQUIRED)
set(quenador_compressed_pages "")
foreach(page quenador.1 quenador-solve.1 quenador-dict.1 quenador-cifras.1 en/quenador.1 en/quenador-solve.1
             en/quenador-dict.1 en/quenador-cifras.1)
  get_filename_component(folder ${page} DIRECTORY)
  set(copy ${CMAKE_BINARY_DIR}/man/${page})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/man/${page} ${copy}
    COMMAND ${QUENADOR_GZIP} -9 -n -f ${copy}
    DEPENDS ${PROJECT_SOURCE_DIR}/man/${page}
    VERBATIM)
  list(APPEND quenador_compressed_pages ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${folder}/man1)
endforeach()

# The Debian package's own files, for `make package`: its changelog, one
# entry for this version, dated now or at SOURCE_DATE_EPOCH when that is set
# and signed by the maintainer, and what lintian is told of it.
option(QUENADOR_DEBIAN_PACKAGE "Install the Debian package's changelog and lintian overrides" OFF)
set(QUENADOR_MAINTAINER "Proyecto Quenador" CACHE STRING
    "The package's maintainer, as \"Name <address>\" (make package MAINTAINER=...)")
if(QUENADOR_MAINTAINER STREQUAL "")
  set(QUENADOR_MAINTAINER "Proyecto Quenador")  # given empty: not given
endif()
set(quenador_documents ${quenador_compressed_pages})
if(QUENADOR_DEBIAN_PACKAGE)
  string(TIMESTAMP quenador_package_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.Debian @ONLY CONTENT [=[quenador (@PROJECT_VERSION@-1) unstable; urgency=medium

  * Quenador @PROJECT_VERSION@, packaged from its own build (make package).

 -- @QUENADOR_MAINTAINER@  @quenador_package_date@
]=])
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz
    COMMAND ${QUENADOR_GZIP} -9 -n -k -f ${CMAKE_BINARY_DIR}/debian/changelog.Debian
    DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.Debian
    VERBATIM)
  list(APPEND quenador_documents ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)
  install(FILES ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quenador)
  # The package is made from the project's tree, never uploaded to Debian,
  # so its first version has no bug of Debian's to close.
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/debian/lintian-overrides CONTENT [=[# Made from the project's own tree, not uploaded to Debian: no bug to close.
quenador: initial-upload-closes-no-bugs
]=])
  install(FILES ${CMAKE_BINARY_DIR}/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
          RENAME quenador)
endif()
add_custom_target(documents ALL DEPENDS ${quenador_documents})

# The copyright notice under the name and in the place Debian gives it; the
# licences' texts are those every Debian system holds.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/copyright @ONLY CONTENT [=[Quenador @PROJECT_VERSION@

Copyright: the Quenador project and its contributors.

Quenador is free software: you can redistribute it and/or modify it under
the terms of the GNU General Public License as published by the Free
Software Foundation, either version 3 of the License, or (at your option)
any later version (GPL-3.0-or-later). It is distributed WITHOUT ANY
WARRANTY; see the licence for the details.

The dictionary tables in share/quenador/ are made from the project's Spanish
word list (data/words.txt), which is derived from free dictionaries and
word lists and is distributed under GPL-3.0-or-later, as their terms allow;
data/README.md in the source names each source and its licence (hunspell-es
of the RLA-ES project, by Santiago Bosio: GPL-3+, LGPL-3+ or MPL-1.1+;
aspell-es, by Santiago Rodríguez and Jesús Carretero: GPL-2+; wspanish:
public domain; the npm packages an-array-of-spanish-words and
@zxcvbn-ts/language-es-es: MIT, the latter with word ranks from
OpenSubtitles, ODC-BY).

On Debian systems the complete text of the GNU General Public License,
version 3, is in /usr/share/common-licenses/GPL-3 (version 2 in
/usr/share/common-licenses/GPL-2), that of the GNU Lesser General Public
License, version 3, in /usr/share/common-licenses/LGPL-3, and that of the
Mozilla Public License, version 1.1, in /usr/share/common-licenses/MPL-1.1.
Elsewhere they are at <https://www.gnu.org/licenses/> and
<https://www.mozilla.org/MPL/1.1/>; the source of Quenador has the GNU GPL,
version 3, in its file LICENSE.
]=])
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quenador)

# The user's guide, where the manual pages and the Contacto help page say
# it is.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quenador)
