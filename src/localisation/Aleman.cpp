#include "localisation/Traducciones.h"

namespace game {

// The German texts, by text id.
Traducciones::Aleman::Aleman()
    : traducciones{
          "Spielen",                                                       // 0
          "Optionen",                                                      // 1
          "Tutorial",                                                      // 2
          "Zurück",                                                        // 3
          "Musik",                                                         // 4
          "Effekte",                                                       // 5
          "Wähle das Level",                                               // 6
          "Neues Spiel",                                                   // 7
          "Möchtest du dein aktuelles Spiel wirklich löschen?",            // 8
          "Ja",                                                            // 9
          "Nein",                                                          // 10
          "Wähle deine Basis",                                             // 11
          "Wähle die Anzahl der zu startenden Truppen",                    // 12
          "Wähle eine Basis zum Erobern",                                  // 13
          "Erobere deinen Feind, diesmal wird er sich nicht verteidigen",  // 14
          "Pause",                                                         // 15
          "Fortsetzen",                                                    // 16
          "Spezialfähigkeiten",                                            // 17
          "Fortgeschrittene Generation",                                   // 18
          "Die Basen, die dieses Symbol tragen, erzeugen Truppen dreimal schneller als der Rest.",  // 19
          "Angriffsmultiplikator",  // 20
          "Jede Basis, die Sie mit diesem Zeichen in Ihrem Team haben, erhöht den Angriff aller "
          "Ihrer Truppen um 100%.",  // 21
          "'Infinite Launcher'",     // 22
          "Sie können sie alle 20 Sekunden einmal aktivieren. Gewähren Sie die Möglichkeit, alle "
          "Ihre Truppen zuzuweisen Eine weitere Basis zur Auswahl, bis Sie etwas anderes angeben. ",  // 23
          " Verteidigung Multiplikator ",  // 24
          " Für jede Basis, die Sie mit diesem Zeichen kontrollieren, erhöhen sie den Widerstand "
          "gegen feindliche Truppen um 100% und führen sogar dazu, dass Sie für sie unverwundbar "
          "sind.",            // 25
          "Geschwindigkeit",  // 26
          "Für jede Basis, die Sie mit diesem Zeichen kontrollieren, wird die Geschwindigkeit "
          "Ihrer Truppen um 100% erhöht.",                                // 27
          "Victoria",                                                     // 28
          "Zurück zum Hauptmenü",                                         // 29
          "Niederlage",                                                   // 30
          "Wählen Sie jede Fähigkeit aus, um mehr über sie zu erfahren",  // 31
          "Weiter",                                                       // 32
      } {}

}  // namespace game
