#include "localisation/Traducciones.h"

namespace game {

// The English texts, by text id.
Traducciones::English::English()
    : traducciones{
          "Play",                                                       // 0
          "Options",                                                    // 1
          "Tutorial",                                                   // 2
          "Back",                                                       // 3
          "Music",                                                      // 4
          "Effects",                                                    // 5
          "Level Selection",                                            // 6
          "New game",                                                   // 7
          "Are you sure to delete your current game?",                  // 8
          "Yes",                                                        // 9
          "No",                                                         // 10
          "Select your base",                                           // 11
          "Select the number of troops you wish to launch",             // 12
          "Select a base to conquer",                                   // 13
          "Conquer your enemy, this time, he will not defend himself",  // 14
          "Pause",                                                      // 15
          "Reanude",                                                    // 16
          "Special Habilities",                                         // 17
          "Enhanced generation",                                        // 18
          "The bases that have this symbol, generate troops three times faster than the rest.",  // 19
          "Attack Multiplier",  // 20
          "Each base you have on your team with this sign will increase the attack of all your "
          "troops by 100%",     // 21
          "Infinite Launcher",  // 22
          "You can activate it once every 20 Seconds. Grant the possibility of allocating all your "
          "troops to another base to choose, until you indicate otherwise.",  // 23
          "Defense multiplier",                                               // 24
          "For every base you control with this sign, increase resistance to enemy troops by 100%, "
          "even leading you to be invulnerable to them.",  // 25
          "Velocity",                                      // 26
          "For each base you control with this sign, increase the speed of your troops by 100%",  // 27
          "Victory",                                    // 28
          "Back to Main Menu",                          // 29
          "Defeat",                                     // 30
          "Select each skill to know more about them",  // 31
          "Continue",                                   // 32
      } {}

}  // namespace game
