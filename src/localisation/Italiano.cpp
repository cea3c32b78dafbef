#include "localisation/Traducciones.h"

namespace game {

// The Italian texts, by text id.
Traducciones::Italiano::Italiano()
    : traducciones{
          "Riproduci",                                                // 0
          "Opzioni",                                                  // 1
          "Tutorial",                                                 // 2
          "Indietro",                                                 // 3
          "Musica",                                                   // 4
          "Effetti",                                                  // 5
          "Seleziona il livello",                                     // 6
          "Nuova partita",                                            // 7
          "Sei sicuro di voler eliminare la partita attuale?",        // 8
          "Sì",                                                       // 9
          "No",                                                       // 10
          "Seleziona la tua base",                                    // 11
          "Seleziona il numero di truppe da lanciare",                // 12
          "Seleziona una base da conquistare",                        // 13
          "Conquista il tuo nemico, questa volta, non si difenderà",  // 14
          "Pausa",                                                    // 15
          "Riprendi",                                                 // 16
          "Abilità speciali",                                         // 17
          "Generazione avanzata",                                     // 18
          "Le basi che hanno questo simbolo, genereranno truppe tre volte più veloci delle altre.",  // 19
          "Moltiplicatore d'attacco",  // 20
          "Ogni base che hai nella tua squadra con questo segno, aumenterà l'attacco di tutte le "
          "tue truppe del 100%",  // 21
          "'Infinite Launcher'",  // 22
          "Puoi attivarlo 1 volta ogni 20 secondi. Concedi la possibilità di assegnare tutte le "
          "tue truppe a un'altra base da scegliere, fino a quando non indichi diversamente. ",  // 23
          " Moltiplicatore della difesa ",  // 24
          " Per ogni base che controlli con questo segno, aumenteranno la resistenza alle truppe "
          "nemiche del 100%, portando persino a essere invulnerabile con loro. ",  // 25
          "Velocità",                                                              // 26
          "Per ogni base che controlli con questo segno, aumenterà la velocità delle tue truppe "
          "del 100%",                                   // 27
          "Vittoria",                                   // 28
          "Ritorna al menu principale",                 // 29
          "Sconfitta",                                  // 30
          "Seleziona ogni abilità per saperne di più",  // 31
          "continuare",                                 // 32
      } {}

}  // namespace game
