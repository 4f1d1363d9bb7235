// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/help_command.hpp"
#include "app/help_pages.hpp"
#include "tests/app/program_fixture.hpp"
#include "text/cp437_literal.hpp"
#include "ui/keyboard.hpp"

namespace quenador {
namespace {

using namespace literals;
using namespace app_test;
using namespace test_support;

const std::vector<std::string_view> problema = {
    "Este programa resuelve la parte de las letras del"_cp,
    "concurso de Televisión Española «Cifras y letras»."_cp,
    "",
    "El problema consiste en lo siguiente: nos dan nueve letras"_cp,
    "del alfabeto castellano y con ellas hay que formar una"_cp,
    "palabra lo más larga posible. Cada letra sólo se puede"_cp,
    "usar una vez."_cp,
};

const std::vector<std::string_view> programa = {
    "El programa está dirigido por menús. El principal es el "_cp,
    "menú horizontal que siempre está presente en la parte"_cp,
    "superior de la pantalla. Las opciones más importantes son"_cp,
    "«Búsqueda» y «Opciones»."_cp,
    "",
    "Con la opción Búsqueda puedes definir un problema, generarlo"_cp,
    "aleatoriamente o bien leerlo de una base de datos; a"_cp,
    "continuación se analiza y, opcionalmente, se puede grabar."_cp,
    "",
    "En Opciones se pueden definir siete cosas: si el sonido está"_cp,
    "encendido o apagado, el modo de manejar la grabación de"_cp,
    "problemas, el nombre del fichero que contiene la base de"_cp,
    "datos, las reglas de las palabras (las clásicas del concurso"_cp,
    "o las actuales, con plurales y todas las formas de los"_cp,
    "verbos), el orden de las palabras del resultado y los"_cp,
    "segundos del reloj de las letras y del de las cifras."_cp,
};

std::vector<std::string_view> lines_of(HelpPage page) { return {page.begin(), page.end()}; }

class Help : public ProgramTest {
 public:
  // The introduction and the menu, the given item highlighted, on an
  // otherwise blank work area.
  void expect_menu(int item) {
    at_wait([item](const ScreenImage& s) {
      EXPECT_TRUE(cells_are(s, 6, 15, "Puedes pedir explicación sobre diferentes aspectos"_cp, grey));
      EXPECT_TRUE(cells_are(s, 7, 15, "de este programa. Elige el que desees y pulsa ESC", grey));
      EXPECT_TRUE(cells_are(s, 8, 15, "cuando hayas terminado.", grey));
      EXPECT_TRUE(blank_on(s, 5, 0));
      EXPECT_TRUE(blank_on(s, 9, 0));
      for (int row = 11; row <= 16; ++row) {
        EXPECT_EQ(s.at(row, 34).attr, row == 10 + item ? 0x70 : grey) << "row " << row;
      }
      EXPECT_EQ(text_at(s, 11, 34, 17), " Problema        ");
      EXPECT_EQ(text_at(s, 12, 34, 17), " Programa        ");
      EXPECT_EQ(text_at(s, 13, 34, 17), " Autores         ");
      EXPECT_EQ(text_at(s, 14, 34, 17), " Contacto        ");
      EXPECT_EQ(text_at(s, 15, 34, 17), " Práctica        "_cp);
      EXPECT_EQ(text_at(s, 16, 34, 17), " Cifras          ");
      EXPECT_EQ(s.at(12, 36).attr & 0x0F, 0x0A) << "the hot key r shows light green";
      EXPECT_EQ(s.at(15, 39).attr & 0x0F, 0x0A) << "the hot key t shows light green";
      EXPECT_EQ(s.at(16, 36).attr & 0x0F, 0x0A) << "the hot key i shows light green";
      for (int row = 17; row <= 21; ++row) EXPECT_TRUE(blank_on(s, row, 0)) << "row " << row;
    });
  }

  // The page from row 5, column 10, on a work area blank elsewhere, and the
  // notice waiting for a key.
  void expect_page(std::vector<std::string_view> lines) {
    at_wait([lines](const ScreenImage& s) {
      for (int row = 4; row <= 21; ++row) {
        const std::size_t i = static_cast<std::size_t>(row - 5);
        const std::string_view line = row >= 5 && i < lines.size() ? lines[i] : std::string_view{};
        SCOPED_TRACE("row " + std::to_string(row));
        if (line.empty()) {
          EXPECT_TRUE(blank_on(s, row, 0));
          continue;
        }
        EXPECT_TRUE(blanks_at(s, row, 0, 10));
        EXPECT_TRUE(cells_are(s, row, 10, line, grey));
        EXPECT_TRUE(blank_on(s, row, 0, 10 + static_cast<int>(line.size())));
      }
      EXPECT_TRUE(blank_on(s, 22, 0));
      EXPECT_TRUE(cells_are(s, 23, 0, "Pulsa una tecla para continuar: ", 0x02));
      EXPECT_TRUE(cursor_at(s, 23, 32));
    });
  }

  void expect_work_area_blank() {
    const ScreenImage& s = shown();
    for (int row = 4; row <= 21; ++row) EXPECT_TRUE(blank_on(s, row, 0)) << "row " << row;
  }
};

TEST_F(Help, EnterReadsThePagesInTurnAndComesBackToTheFirst) {
  const std::vector<std::vector<std::string_view>> pages = {
      problema, programa, lines_of(help_page_autores), lines_of(help_page_contacto), lines_of(help_page_practica),
      lines_of(help_page_cifras), problema};
  for (std::size_t i = 0; i < pages.size(); ++i) {
    expect_menu(static_cast<int>(i % 6) + 1);
    console.keys({keys::enter});
    expect_page(pages[i]);
    console.keys({keys::f10});  // any key goes on, an extended one too
  }
  expect_menu(2);
  console.keys({keys::esc});
  ASSERT_NO_THROW(help_command());
  expect_work_area_blank();
}

TEST_F(Help, TheHotKeyROpensProgramaAndTheMenuThenStandsOnAutores) {
  for (KeyCode key : {KeyCode{'r'}, KeyCode{'R'}}) {
    SCOPED_TRACE(key);
    fresh_start();
    console.keys({key});
    expect_page(programa);
    console.keys({' '});
    expect_menu(3);
    console.keys({keys::esc});
    ASSERT_NO_THROW(help_command());
  }
}

TEST_F(Help, EveryRunStartsOnProblemaAndEscLeavesABlankWorkArea) {
  console.keys({'c', 'x'});
  expect_menu(5);  // after Contacto, Práctica
  console.keys({'t', 'x'});
  expect_menu(6);  // after Práctica, Cifras
  console.keys({'i', 'x'});
  expect_menu(1);  // after the last the next is the first again
  console.keys({keys::esc});
  ASSERT_NO_THROW(help_command());
  expect_work_area_blank();

  console.keys({'a', 'x', keys::esc});
  ASSERT_NO_THROW(help_command());
  expect_menu(1);
  console.keys({keys::esc});
  ASSERT_NO_THROW(help_command());
}

// The credits and the contact page keep their shape: their empty lines in
// place and every line inside the work area.
TEST(HelpPages, AutoresAndContactoHaveTheirShape) {
  struct Shape {
    const char* name;
    HelpPage page;
    std::size_t lines;
    std::vector<std::size_t> empty;  // 1-based
    std::size_t longest;
  };
  for (const Shape& shape : {Shape{"Autores", help_page_autores, 15, {4, 13}, 59},
                             Shape{"Contacto", help_page_contacto, 17, {4, 8, 10, 14}, 60}}) {
    SCOPED_TRACE(shape.name);
    ASSERT_EQ(shape.page.size(), shape.lines);
    for (std::size_t n = 1; n <= shape.lines; ++n) {
      const std::string_view line = shape.page[n - 1];
      const bool empty = std::find(shape.empty.begin(), shape.empty.end(), n) != shape.empty.end();
      EXPECT_EQ(line.empty(), empty) << "line " << n;
      EXPECT_LE(line.size(), shape.longest) << "line " << n;
    }
  }
  EXPECT_EQ(lines_of(help_page_problema), problema);
  EXPECT_EQ(lines_of(help_page_programa), programa);
}

// The contact page names the manual page of the program and of each tool
// installed with it.
TEST(HelpPages, ContactoNamesTheManualPageOfEveryProgram) {
  std::string text;
  for (const std::string_view line : help_page_contacto) {
    text += line;
    text += ' ';
  }
  for (const char* page : {"quenador(1)", "quenador-solve(1)", "quenador-dict(1)", "quenador-cifras(1)"}) {
    EXPECT_NE(text.find(page), std::string::npos) << page;
  }
}

// Práctica, the fifth page, fits the work area as the others do; its hot
// key is its t, since P is Problema's.
TEST_F(Help, TheHotKeyTOpensPracticaAndPStillOpensProblema) {
  const std::vector<std::string_view> practica = lines_of(help_page_practica);
  ASSERT_LE(practica.size(), 17u);
  for (std::string_view line : practica) EXPECT_LE(line.size(), 60u) << line;
  for (KeyCode key : {KeyCode{'t'}, KeyCode{'T'}}) {
    SCOPED_TRACE(key);
    fresh_start();
    console.keys({key});
    expect_page(practica);
    console.keys({' '});
    expect_menu(6);
    console.keys({'p'});
    expect_page(problema);
    console.keys({' ', keys::esc});
    ASSERT_NO_THROW(help_command());
  }
}

// Cifras, the sixth page, fits the work area too; its hot key is its i,
// since C is Contacto's.
TEST_F(Help, TheHotKeyIOpensCifrasAndCStillOpensContacto) {
  const std::vector<std::string_view> cifras = lines_of(help_page_cifras);
  ASSERT_LE(cifras.size(), 17u);
  for (std::string_view line : cifras) EXPECT_LE(line.size(), 60u) << line;
  console.keys({'i'});
  expect_page(cifras);
  console.keys({' '});
  expect_menu(1);
  console.keys({'c'});
  expect_page(lines_of(help_page_contacto));
  console.keys({' ', keys::esc});
  ASSERT_NO_THROW(help_command());
}

}  // namespace
}  // namespace quenador
