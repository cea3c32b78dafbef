#include "localisation/Traducciones.h"

namespace game {

// The French texts, by text id.
Traducciones::Frances::Frances()
    : traducciones{
          "Jouer",                                                       // 0
          "options",                                                     // 1
          "Tutoriel",                                                    // 2
          "Derrière",                                                    // 3
          "Musique",                                                     // 4
          "Effets",                                                      // 5
          "Sélectionnez le niveau",                                      // 6
          "Nouveau jeu",                                                 // 7
          "Êtes-vous sûr de vouloir supprimer votre jeu actuel?",        // 8
          "Oui",                                                         // 9
          "Non",                                                         // 10
          "Sélectionnez votre base",                                     // 11
          "Sélectionnez le nombre de troupes à lancer",                  // 12
          "Sélectionnez une base à conquérir",                           // 13
          "Conquérir votre ennemi, cette fois, il ne se défendra pas.",  // 14
          "Pause",                                                       // 15
          "Reprendre",                                                   // 16
          "Compétences spéciales",                                       // 17
          "Génération avancée",                                          // 18
          "Les bases portant ce symbole génèrent des troupes trois fois plus vite que les autres.",  // 19
          "Multiplicateur d'attaque",  // 20
          "Chaque base de votre équipe portant ce signe augmentera l'attaque de toutes vos troupes "
          "de 100%.",             // 21
          "'Infinite Launcher'",  // 22
          "Vous pouvez l'activer une fois toutes les 20 secondes. Accordez la possibilité "
          "d'affecter toutes vos troupes à une autre base, jusqu'à ce que vous indiquiez le "
          "contraire.",                 // 23
          "Multiplicateur de défense",  // 24
          "Pour chaque base que vous contrôlez avec ce signe, ils augmenteront la résistance aux "
          "troupes ennemies de 100%, vous conduisant même à leur être invulnérable.",  // 25
          "La vitesse",                                                                // 26
          "Augmentez la vitesse de vos troupes de 100% pour chaque base contrôlée avec ce signe",  // 27
          "Victoria",                                                      // 28
          "Retour au menu principal",                                      // 29
          "La défaite",                                                    // 30
          "Sélectionnez chaque compétence pour en savoir plus sur elles",  // 31
          "continuer",                                                     // 32
      } {}

}  // namespace game
