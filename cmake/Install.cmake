# What `cmake --install` puts in place: the program and the tools in bin/,
# the dictionary tables in share/quenador/, the manual pages in
# share/man/man1/ (the tools' English pages in share/man/en/man1/, which man
# shows under an English locale). The program reads its tables from the
# folder it is started in, so a player links or copies them from
# share/quenador/.
include(GNUInstallDirs)

install(TARGETS quenador quenador-solve quenador-dict RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(quenador_installed_tables "")
foreach(length 5 6 7 8 9)
  list(APPEND quenador_installed_tables ${CMAKE_BINARY_DIR}/run/Palabra${length}.dbf)
endforeach()
install(FILES ${quenador_installed_tables} DESTINATION ${CMAKE_INSTALL_DATADIR}/quenador)

install(FILES ${PROJECT_SOURCE_DIR}/man/quenador.1 ${PROJECT_SOURCE_DIR}/man/quenador-solve.1
              ${PROJECT_SOURCE_DIR}/man/quenador-dict.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/man/en/quenador-solve.1 ${PROJECT_SOURCE_DIR}/man/en/quenador-dict.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/en/man1)
