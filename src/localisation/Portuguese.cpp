#include "localisation/Traducciones.h"

namespace game {

// The Portuguese texts, by text id.
Traducciones::Portuguese::Portuguese()
    : traducciones{
          "Play",                                                    // 0
          "Opções",                                                  // 1
          "Tutorial",                                                // 2
          "Voltar",                                                  // 3
          "Música",                                                  // 4
          "Efeitos",                                                 // 5
          "Selecione o nível",                                       // 6
          "Novo jogo",                                               // 7
          "Tem certeza de que deseja excluir seu jogo atual?",       // 8
          "Sim",                                                     // 9
          "Não",                                                     // 10
          "Selecione sua base",                                      // 11
          "Selecione o número de tropas para lançar",                // 12
          "Selecione uma base para conquistar",                      // 13
          "Conquiste seu inimigo, desta vez, ele não se defenderá",  // 14
          "Pausa",                                                   // 15
          "Currículo",                                               // 16
          "Habilidades Especiais",                                   // 17
          "Geração Avançada",                                        // 18
          "As bases que possuem este símbolo, gerarão tropas três vezes mais rápido que o resto.",  // 19
          "Multiplicador de Ataque",  // 20
          "Cada base que você tem em sua equipe com este sinal, aumentará o ataque de todas as "
          "suas tropas em 100%",  // 21
          "'Lançador Infinito'",  // 22
          "Você pode ativá-lo 1 vez a cada 20 segundos. Conceda a possibilidade de alocar todas as "
          "suas tropas para outra base para escolher, até você indicar o contrário. ",  // 23
          " Multiplicador de Defesa ",                                                  // 24
          " Para cada base que você controla com este sinal, eles aumentarão a resistência a "
          "tropas inimigas em 100%, levando você a ser invulnerável a eles. ",  // 25
          "Speed",                                                              // 26
          "Para cada base que você controla com este sinal, aumentará a velocidade de suas tropas "
          "em 100%",                                               // 27
          "Victoria",                                              // 28
          "Retornar ao menu principal",                            // 29
          "Derrota",                                               // 30
          "Selecione cada habilidade para saber mais sobre eles",  // 31
          "Continue",                                              // 32
      } {}

}  // namespace game
