#include "localisation/Traducciones.h"

namespace game {

// The Spanish texts, by text id.
Traducciones::Espana::Espana()
    : traducciones{
          "Jugar",                                              // 0
          "Opciones",                                           // 1
          "Tutorial",                                           // 2
          "Atrás",                                              // 3
          "Música",                                             // 4
          "Efectos",                                            // 5
          "Selecciona el nivel",                                // 6
          "Nueva Partida",                                      // 7
          "¿Estás seguro de eliminar tu partida actual?",       // 8
          "Si",                                                 // 9
          "No",                                                 // 10
          "Selecciona tu base",                                 // 11
          "Selecciona la cantidad de tropas para lanzar",       // 12
          "Selecciona una base para conquistar",                // 13
          "Conquista a tu enemigo, esta vez, no se defenderá",  // 14
          "Pausa",                                              // 15
          "Reanudar",                                           // 16
          "Habilidades especiales",                             // 17
          "Generación avanzada",                                // 18
          "Las bases que tengan este simbolo, generarán tropas el triple de rápido que el resto.",  // 19
          "Multiplicador de Ataque",  // 20
          "Cada base que tengas en tu equipo con este signo, incrementará en un 100% el ataque de "
          "todas tus tropas",     // 21
          "'Infinite Launcher'",  // 22
          "Puedes activarlo 1 vez cada 20 Segundos. Otorga la posibilidad de destinar todas tus "
          "tropas hacia otra base a elegir, hasta que le indiques lo contrario.",  // 23
          "Multiplicador de Defensa",                                              // 24
          "Por cada base que controles con este signo, incrementarán un 100% la resistencia a las "
          "tropas enemigas, llevandote incluso, a ser invulnerable a ellas.",  // 25
          "Velocidad",                                                         // 26
          "Por cada base que controles con este signo, incrementará la velocidad de tus tropas en "
          "un 100%",                                               // 27
          "Victoria",                                              // 28
          "Volver al menú principal",                              // 29
          "Derrota",                                               // 30
          "Seleccione cada habilidad para saber más sobre ellas",  // 31
          "Continuar",                                             // 32
      } {}

}  // namespace game
