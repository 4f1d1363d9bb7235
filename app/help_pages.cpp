// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help_pages.hpp"

#include "text/cp437_literal.hpp"

namespace quenador {

using namespace literals;

namespace {

constexpr std::string_view introduction[] = {
    "Puedes pedir explicación sobre diferentes aspectos"_cp,
    "de este programa. Elige el que desees y pulsa ESC"_cp,
    "cuando hayas terminado."_cp,
};

constexpr std::string_view problema[] = {
    "Este programa resuelve la parte de las letras del"_cp,
    "concurso de Televisión Española «Cifras y letras»."_cp,
    ""_cp,
    "El problema consiste en lo siguiente: nos dan nueve letras"_cp,
    "del alfabeto castellano y con ellas hay que formar una"_cp,
    "palabra lo más larga posible. Cada letra sólo se puede"_cp,
    "usar una vez."_cp,
};

constexpr std::string_view programa[] = {
    "El programa está dirigido por menús. El principal es el "_cp,
    "menú horizontal que siempre está presente en la parte"_cp,
    "superior de la pantalla. Las opciones más importantes son"_cp,
    "«Búsqueda» y «Opciones»."_cp,
    ""_cp,
    "Con la opción Búsqueda puedes definir un problema, generarlo"_cp,
    "aleatoriamente o bien leerlo de una base de datos; a"_cp,
    "continuación se analiza y, opcionalmente, se puede grabar."_cp,
    ""_cp,
    "En Opciones se pueden definir siete cosas: si el sonido está"_cp,
    "encendido o apagado, el modo de manejar la grabación de"_cp,
    "problemas, el nombre del fichero que contiene la base de"_cp,
    "datos, las reglas de las palabras (las clásicas del concurso"_cp,
    "o las actuales, con plurales y todas las formas de los"_cp,
    "verbos), el orden de las palabras del resultado y los"_cp,
    "segundos del reloj de las letras y del de las cifras."_cp,
};

// Who made this program, and whose word lists its dictionary is made from,
// under which licences.
constexpr std::string_view autores[] = {
    "Quenador es un programa libre, obra del proyecto Quenador y"_cp,
    "de quienes colaboran en él, que resuelve la prueba de las"_cp,
    "letras del concurso."_cp,
    ""_cp,
    "Su diccionario sale de estas listas de palabras:"_cp,
    "  hunspell-es (RLA-ES, de Santiago Bosio): GPL, LGPL o MPL;"_cp,
    "  aspell-es (de Santiago Rodríguez y Jesús Carretero): GPL;"_cp,
    "  wspanish: dominio público;"_cp,
    "  an-array-of-spanish-words: MIT."_cp,
    "Entre palabras de las mismas letras elige las más usadas en"_cp,
    "los subtítulos de OpenSubtitles (ODC-BY) y en Wikipedia,"_cp,
    "según @zxcvbn-ts/language-es-es (MIT)."_cp,
    ""_cp,
    "La lista de palabras sacada de ellas se reparte bajo la"_cp,
    "licencia GPL, versión 3 o posterior."_cp,
};

// The project has no telephone, post or mail of its own: its documentation
// and its issue tracker are where it can be reached.
constexpr std::string_view contacto[] = {
    "Si tienes comentarios o sugerencias, o has encontrado algún"_cp,
    "error en el programa o en su diccionario, nos gustará mucho"_cp,
    "saberlo."_cp,
    ""_cp,
    "También nos interesan las palabras que echas en falta y las"_cp,
    "que sobran: la lista sale de un diccionario ortográfico y no"_cp,
    "siempre coincide con lo que admite el concurso."_cp,
    ""_cp,
    "Proyecto Quenador"_cp,
    ""_cp,
    "Documentación: el fichero README.md que va con el programa"_cp,
    "(uso e instalación) y las páginas de manual quenador(1),"_cp,
    "quenador-solve(1), quenador-dict(1) y quenador-cifras(1)."_cp,
    ""_cp,
    "Comentarios y errores: en el gestor de incidencias (issues)"_cp,
    "del repositorio del proyecto, junto a su código fuente. No"_cp,
    "hay teléfono ni correo: escríbenos allí."_cp,
};

// The practice round against the clock, the fourth way of Búsqueda.
constexpr std::string_view practica[] = {
    "Con «Práctica con reloj» (menú Búsqueda) juegas una ronda"_cp,
    "del concurso: pides las letras una a una, V vocal y C"_cp,
    "consonante (seis como mucho de cada clase); ENTER elige las"_cp,
    "que faltan. Corre el reloj (30 segundos, o lo que digan"_cp,
    "Opciones o «Reloj» en la configuración) y escribes tu"_cp,
    "palabra: ENTER la da antes; al acabar se toma lo escrito."_cp,
    "ESC abandona sin puntos y muestra las soluciones. El reloj"_cp,
    "se para con el programa suspendido o la ventana pequeña."_cp,
    ""_cp,
    "Las tildes no hacen falta, pero la escrita cuenta (quedó no"_cp,
    "es quedo); la ñ no es n. Con las reglas clásicas valen"_cp,
    "lemas, femeninos, infinitivos, gerundios y participios"_cp,
    "singulares; con las actuales («Reglas» en Opciones), también"_cp,
    "plurales y formas personales. Sabrás si tu palabra vale y"_cp,
    "por qué, la mejor y los puntos (sus letras); luego el"_cp,
    "resultado y, con la T, todas las palabras. «Historial» lista"_cp,
    "tus rondas. Sonido: Opciones o «Sonido Sí»."_cp,
};

// The numbers round, the fifth way of Búsqueda.
constexpr std::string_view cifras[] = {
    "Con «Cifras», en el menú Búsqueda, juegas la prueba de los"_cp,
    "números: seis números (de 1 a 10, dos veces cada uno; 25,"_cp,
    "50, 75 y 100, una vez) y un objetivo de 101 a 999. Hay que"_cp,
    "llegar a él con +, -, x y ÷, cada número una vez como mucho;"_cp,
    "cada resultado es un entero positivo y cada división exacta."_cp,
    ""_cp,
    "En «Práctica con reloj» dices cuántos números grandes"_cp,
    "quieres (de 0 a 4) y corre el reloj: 45 segundos, o los que"_cp,
    "digan Opciones o «RelojCifras». Escribes un paso por línea,"_cp,
    "como «75 + 25», y el programa pone el resultado; ARRIBA y"_cp,
    "ABAJO vuelven a un paso para corregirlo. También vale dar"_cp,
    "solo el número final. ENTER en una línea vacía, o el fin del"_cp,
    "tiempo, da lo que haya; ESC pregunta si abandonas."_cp,
    ""_cp,
    "Puntos: 10 por el objetivo; cuando no sale exacto de ninguna"_cp,
    "manera, 7 por lo más cerca que se puede llegar; si no, 0."_cp,
    "Después se ven la mejor solución y, con AV PAG, las demás."_cp,
};

}  // namespace

const HelpPage help_introduction{introduction};
const HelpPage help_page_problema{problema};
const HelpPage help_page_programa{programa};
const HelpPage help_page_autores{autores};
const HelpPage help_page_contacto{contacto};
const HelpPage help_page_practica{practica};
const HelpPage help_page_cifras{cifras};

}  // namespace quenador
