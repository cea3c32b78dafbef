/*
 * Holds interface texts in six languages and picks the one to show. Each text is a table indexed
 * by language, and ExtraTextIn maps a text id to its table and returns the entry for a language.
 * ShownLanguage finds that language through the Traducciones component on the "TheManager" object,
 * and ExtraLabel joins the two whenever it is enabled. Nothing but position ties an entry to its
 * language, so all tables must keep the same column order. A new text needs an id, a table and a
 * case in the switch.
 */
#include "localisation/ExtraText.h"

#include <array>
#include <string>

#include "localisation/Traducciones.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// By language index: Spanish, French, English, German, Italian, Portuguese.
using Texts = std::array<std::string_view, Traducciones::kLanguages>;

// The entries run left to right, then down: here each row holds two languages, so index 2,
// English, opens the second row. Swapping two entries still compiles and shows the wrong language.
// One entry too many fails to compile, while a missing one leaves an empty text at the end.
constexpr Texts kSaveFailed = {
    "No se pudo guardar el progreso",   "Impossible d'enregistrer la progression",
    "Your progress could not be saved", "Der Fortschritt konnte nicht gespeichert werden",
    "Impossibile salvare i progressi",  "N\xC3\xA3o foi poss\xC3\xADvel salvar o progresso"};

// The Portuguese word is split in two literals because a hex escape takes every hex digit after
// it: "\xADdo" would read the d as part of the number, giving 0xADD, too large for a char. The
// compiler joins adjacent literals, so this is still one entry. Keep such splits when editing, and
// put no comma between the halves.
constexpr Texts kCompleted = {"Completado",
                              "Termin\xC3\xA9",
                              "Completed",
                              "Abgeschlossen",
                              "Completato",
                              "Conclu\xC3\xAD"
                              "do"};

// Laid out three languages to a row: Spanish, French and English above, German, Italian and
// Portuguese below.
constexpr Texts kBestTime = {"Mejor tiempo", "Meilleur temps", "Best time",
                             "Bestzeit",     "Miglior tempo",  "Melhor tempo"};

// Italian and Portuguese share the word "Tempo", yet both entries are needed: dropping the
// apparent duplicate would leave Portuguese empty.
constexpr Texts kTime = {"Tiempo", "Temps", "Time", "Zeit", "Tempo", "Tempo"};

// "cord!" starts a new literal because c is a hex digit and would be swallowed by \xA9. The
// Spanish entry is therefore two literals but one element.
constexpr Texts kNewRecord = {
    "\xC2\xA1Nuevo r\xC3\xA9"
    "cord!",
    "Nouveau record !",
    "New record!",
    "Neuer Rekord!",
    "Nuovo record!",
    "Novo recorde!"};

// The new game's question
constexpr Texts kRecordsGoToo = {"Tambi\xC3\xA9n se borrar\xC3\xA1n tus mejores tiempos.",
                                 "Vos meilleurs temps seront aussi effac\xC3\xA9s.",
                                 "Your best times will be deleted too.",
                                 "Deine Bestzeiten werden auch gel\xC3\xB6scht.",
                                 "Anche i tuoi tempi migliori saranno cancellati.",
                                 "Seus melhores tempos tamb\xC3\xA9m ser\xC3\xA3o apagados."};

// The controls' hints.
constexpr Texts kCancelSelection = {"Toca otra vez la base elegida para cancelar",
                                    "Touchez encore la base choisie pour annuler",
                                    "Tap the chosen base again to cancel",
                                    "Tippe die gew\xC3\xA4hlte Basis erneut an, um abzubrechen",
                                    "Tocca di nuovo la base scelta per annullare",
                                    "Toque de novo na base escolhida para cancelar"};

// Names both ways to zoom, touch and keyboard or wheel, so the one text serves every device. The
// key names follow the language too: German says Strg where the others say Ctrl. These texts have
// to change if the controls do.
constexpr Texts kZoomHint = {
    "Zoom: dos dedos en la pantalla, o Ctrl + rueda o las teclas + y -",
    "Zoom : deux doigts sur l'\xC3\xA9"
    "cran, ou Ctrl + molette ou les touches + et -",
    "Zoom: two fingers on a touch screen, or Ctrl + wheel or the + and - keys",
    "Zoom: zwei Finger auf dem Bildschirm, oder Strg + Mausrad oder die Tasten + und -",
    "Zoom: due dita sullo schermo, o Ctrl + rotellina o i tasti + e -",
    "Zoom: dois dedos na tela, ou Ctrl + roda ou as teclas + e -"};

// Blocked hits, stalemate, third tutorial's guidance.
constexpr Texts kStalemate = {
    "Nadie puede da\xC3\xB1"
    "ar a nadie: \xC2\xBFreiniciar?",
    "Personne ne peut blesser personne : recommencer ?",
    "No one can hurt anyone: restart?",
    "Niemand kann jemandem schaden: neu starten?",
    "Nessuno pu\xC3\xB2 ferire nessuno: ricominciare?",
    "Ningu\xC3\xA9m pode ferir ningu\xC3\xA9m: reiniciar?"};

// Quotes the button's label, x1, and its corner of the screen. Moving or relabelling that button
// makes all six entries wrong.
constexpr Texts kGuideSpeed = {
    "Toca x1, abajo a la derecha, para acelerar la partida.",
    "Touchez x1, en bas \xC3\xA0 droite, pour acc\xC3\xA9l\xC3\xA9rer la partie.",
    "Tap x1, at the bottom right, to speed the game up.",
    "Tippe unten rechts auf x1, um das Spiel zu beschleunigen.",
    "Tocca x1, in basso a destra, per accelerare la partita.",
    "Toque em x1, no canto inferior direito, para acelerar o jogo."};

// The Portuguese entry is split after \xA7 because the a of "ador" is a hex digit. The comma comes
// only after the second half.
constexpr Texts kGuideLauncher = {
    "El lanzador infinito est\xC3\xA1 listo: act\xC3\xAD"
    "valo y lanza sin l\xC3\xADmite.",
    "Le lanceur infini est pr\xC3\xAAt : activez-le et lancez sans limite.",
    "The infinite launcher is ready: switch it on and launch without limit.",
    "Der Endloswerfer ist bereit: schalte ihn ein und sende ohne Grenze.",
    "Il lanciatore infinito \xC3\xA8 pronto: attivalo e lancia senza limiti.",
    "O lan\xC3\xA7"
    "ador infinito est\xC3\xA1 pronto: ative-o e lance sem limite."};

// The rule told here is strict: attack must exceed defence, so troops with attack equal to the
// defence are blocked too. Keep all six in step with the combat rule. The Spanish entry is made of
// four literals, two of the breaks being there for the hex digits B and a that follow an escape.
constexpr Texts kGuideBlocked = {
    "\xC2\xA1"
    "Bloqueado! Las tropas solo da\xC3\xB1"
    "an con m\xC3\xA1s ataque que la defensa del "
    "rival.",
    "Bloqu\xC3\xA9 ! Les troupes ne blessent qu'avec plus d'attaque que la d\xC3\xA9"
    "fense adverse.",
    "Blocked! Troops only hurt with more attack than the other team's defence.",
    "Abgewehrt! Truppen schaden nur mit mehr Angriff als die gegnerische Verteidigung.",
    "Bloccato! Le truppe feriscono solo con pi\xC3\xB9 attacco della difesa avversaria.",
    "Bloqueado! As tropas s\xC3\xB3 causam dano com mais ataque que a defesa do rival."};

// Gives the same advice as kCancelSelection, but as a full sentence with a full stop, in the style
// of the other guide texts. If the gesture changes, both tables need the change.
constexpr Texts kGuideCancel = {
    "Para cancelar una selecci\xC3\xB3n, toca otra vez la base elegida.",
    "Pour annuler une s\xC3\xA9lection, touchez \xC3\xA0 nouveau la base choisie.",
    "To cancel a selection, tap the selected base again.",
    "Um eine Auswahl aufzuheben, tippe die gew\xC3\xA4hlte Basis erneut an.",
    "Per annullare una selezione, tocca di nuovo la base scelta.",
    "Para cancelar uma sele\xC3\xA7\xC3\xA3o, toque de novo na base escolhida."};

// The options.
constexpr Texts kVibration = {"Vibraci\xC3\xB3n", "Vibrations", "Vibration",
                              "Vibration",        "Vibrazione", "Vibra\xC3\xA7\xC3\xA3o"};

// Progress carried to another device. The notices end where the path or the fault follows.
constexpr Texts kExportProgress = {"Exportar progreso", "Exporter la progression",
                                   "Export progress",   "Fortschritt exportieren",
                                   "Esporta progressi", "Exportar progresso"};
// The counterpart of kExportProgress; in each language the two labels differ only in the verb, so
// reword them as a pair.
constexpr Texts kImportProgress = {"Importar progreso", "Importer la progression",
                                   "Import progress",   "Fortschritt importieren",
                                   "Importa progressi", "Importar progresso"};
// The closing space belongs to each text: a path appended directly would otherwise touch the last
// word. kLevelFileSavedTo has no such space, because its caller adds one.
constexpr Texts kProgressSavedTo = {"Progreso guardado en ",
                                    "Progression enregistr\xC3\xA9"
                                    "e dans ",
                                    "Progress saved to ",
                                    "Fortschritt gespeichert unter ",
                                    "Progressi salvati in ",
                                    "Progresso salvo em "};
// A complete notice, so unlike its neighbours it ends without a space or colon.
constexpr Texts kProgressImported = {"Progreso importado",
                                     "Progression import\xC3\xA9"
                                     "e",
                                     "Progress imported",
                                     "Fortschritt importiert",
                                     "Progressi importati",
                                     "Progresso importado"};
// Blames the file's contents, whereas kProgressNotImported blames the import itself. Each entry
// ends in a colon and a space, ready for the reason; French also puts a space before the colon.
// The game's name stays untranslated.
constexpr Texts kNotProgress = {"Este archivo no es un progreso de Conquista: ",
                                "Ce fichier n'est pas une progression de Conquista : ",
                                "This file is not Conquista progress: ",
                                "Diese Datei ist kein Conquista-Fortschritt: ",
                                "Questo file non \xC3\xA8 un salvataggio di Conquista: ",
                                "Este arquivo n\xC3\xA3o \xC3\xA9 um progresso de Conquista: "};
// Ends in ": " in each language, so a reason can be appended without a separator of its own.
constexpr Texts kProgressNotExported = {
    "No se pudo exportar el progreso: ",   "Impossible d'exporter la progression : ",
    "Progress could not be exported: ",    "Fortschritt konnte nicht exportiert werden: ",
    "Impossibile esportare i progressi: ", "N\xC3\xA3o foi poss\xC3\xADvel exportar o progresso: "};
// Follows the form of kProgressNotExported, closing colon and space included; only the verb
// differs.
constexpr Texts kProgressNotImported = {
    "No se pudo importar el progreso: ",   "Impossible d'importer la progression : ",
    "Progress could not be imported: ",    "Fortschritt konnte nicht importiert werden: ",
    "Impossibile importare i progressi: ", "N\xC3\xA3o foi poss\xC3\xADvel importar o progresso: "};
// An instruction rather than a notice: it asks for a file to be dropped on the window, so it makes
// sense only where the platform has windows that accept one.
constexpr Texts kDropProgress = {"Suelta un archivo de progreso en la ventana",
                                 "D\xC3\xA9"
                                 "posez un fichier de progression sur la fen\xC3\xAAtre",
                                 "Drop a progress file on the window",
                                 "Ziehe eine Fortschrittsdatei auf das Fenster",
                                 "Trascina un file di progressi sulla finestra",
                                 "Solte um arquivo de progresso na janela"};

// The editor's panels.
constexpr Texts kEditorUndo = {"Deshacer",
                               "Annuler",
                               "Undo",
                               "R\xC3\xBC"
                               "ckg\xC3\xA4ngig",
                               "Annulla",
                               "Desfazer"};
constexpr Texts kEditorRedo = {"Rehacer",     "R\xC3\xA9tablir", "Redo",
                               "Wiederholen", "Ripeti",          "Refazer"};
// Seven literals make six entries, since the Spanish word is split before the c of "cula". Count
// commas, not lines, when checking that a table is complete.
constexpr Texts kEditorGrid = {
    "Cuadr\xC3\xAD"
    "cula",
    "Grille",
    "Grid",
    "Raster",
    "Griglia",
    "Grade"};
// Kept apart from kKeepLevel although both are "Guardar" in Spanish: other languages tell them
// apart, as in "Save" and "Keep" or "Speichern" and "Behalten".
constexpr Texts kEditorSave = {"Guardar", "Enregistrer", "Save", "Speichern", "Salva", "Salvar"};
// Holds the same six words as kShareLevel. Having two ids lets the editor's button and the level
// page's button be reworded separately.
constexpr Texts kEditorShare = {"Compartir", "Partager",  "Share",
                                "Teilen",    "Condividi", "Compartilhar"};
// The bytes \xC2\xBF are the UTF-8 form of the opening question mark Spanish needs. The French
// entry is three literals, split before the d of "diteur" and the e of "es", both hex digits.
constexpr Texts kEditorLeaveQuestion = {
    "\xC2\xBFSalir del editor? Tus cambios no est\xC3\xA1n guardados.",
    "Quitter l'\xC3\xA9"
    "diteur ? Vos modifications ne sont pas enregistr\xC3\xA9"
    "es.",
    "Leave the editor? Your changes are not saved.",
    "Editor verlassen? Deine \xC3\x84nderungen sind nicht gespeichert.",
    "Uscire dall'editor? Le modifiche non sono salvate.",
    "Sair do editor? Suas altera\xC3\xA7\xC3\xB5"
    "es n\xC3\xA3o foram salvas."};
constexpr Texts kEditorOwner = {"Due\xC3\xB1o", "Propri\xC3\xA9taire", "Owner",
                                "Besitzer",     "Proprietario",        "Dono"};
constexpr Texts kEditorNewTeam = {"Nuevo equipo", "Nouvelle \xC3\xA9quipe", "New team",
                                  "Neues Team",   "Nuova squadra",          "Nova equipe"};
constexpr Texts kEditorTroops = {"Tropas", "Troupes", "Troops", "Truppen", "Truppe", "Tropas"};
constexpr Texts kEditorCap = {"M\xC3\xA1ximo", "Plafond", "Cap",
                              "Obergrenze",    "Massimo", "M\xC3\xA1ximo"};
constexpr Texts kEditorAbility = {"Habilidad",        "Capacit\xC3\xA9", "Ability",
                                  "F\xC3\xA4higkeit", "Abilit\xC3\xA0",  "Habilidade"};
constexpr Texts kEditorDeleteBase = {"Borrar base",          "Supprimer la base", "Delete base",
                                     "Basis l\xC3\xB6schen", "Elimina base",      "Apagar base"};
// French is split before "flexion", as f is the last of the hex digits an escape would take.
constexpr Texts kEditorThinking = {"Tiempo de pensar",
                                   "Temps de r\xC3\xA9"
                                   "flexion",
                                   "Thinking time",
                                   "Bedenkzeit",
                                   "Tempo per pensare",
                                   "Tempo de pensar"};
constexpr Texts kEditorRemoveTeam = {"Quitar equipo",  "Retirer l'\xC3\xA9quipe", "Remove team",
                                     "Team entfernen", "Rimuovi squadra",         "Remover equipe"};
// English and German share the word "Level", so the repeated entry is not a slip; German uses it
// as a noun in the other level texts as well.
constexpr Texts kEditorLevel = {"Nivel", "Niveau", "Level", "Level", "Livello", "N\xC3\xADvel"};
constexpr Texts kEditorTeams = {"Equipos", "\xC3\x89quipes", "Teams",
                                "Teams",   "Squadre",        "Equipes"};
// Tells the player the condition for a new team: a neutral base has to be selected first. The
// Portuguese "\xA1-la" needs no split, since the hyphen already ends the escape.
constexpr Texts kEditorNewTeamHint = {
    "Elige una base neutral para darla a un equipo nuevo",
    "Choisissez une base neutre pour la donner \xC3\xA0 une nouvelle \xC3\xA9quipe",
    "Select a neutral base to give it to a new team",
    "W\xC3\xA4hle eine neutrale Basis f\xC3\xBCr ein neues Team",
    "Scegli una base neutrale per darla a una nuova squadra",
    "Escolha uma base neutra para d\xC3\xA1-la a uma nova equipe"};
constexpr Texts kEditorStartView = {"Vista inicial", "Vue de d\xC3\xA9part", "Start view",
                                    "Startansicht",  "Vista iniziale",       "Vista inicial"};
constexpr Texts kEditorUseView = {"Usar esta vista",      "Utiliser cette vue", "Use this view",
                                  "Diese Ansicht nehmen", "Usa questa vista",   "Usar esta vista"};
// One of three texts about framing, with kEditorStartView and kEditorUseView. Spanish and
// Portuguese agree in most of their wording there but not here, so check the two columns
// separately.
constexpr Texts kEditorAutoFraming = {
    "Encuadre autom\xC3\xA1tico", "Cadrage automatique",     "Automatic framing",
    "Automatischer Ausschnitt",   "Inquadratura automatica", "Enquadramento autom\xC3\xA1tico"};
constexpr Texts kEditorErrors = {"Errores", "Erreurs", "Errors", "Fehler", "Errori", "Erros"};
constexpr Texts kEditorWarnings = {"Avisos",    "Avertissements", "Warnings",
                                   "Warnungen", "Avvisi",         "Avisos"};
// A full statement of its own, not a zero count, so it needs no number beside it.
constexpr Texts kEditorNoProblems = {"Sin problemas",  "Aucun probl\xC3\xA8me", "No problems",
                                     "Keine Probleme", "Nessun problema",       "Sem problemas"};
// Stands alone, unlike kEditorNotSaved below, which ends where a reason follows.
constexpr Texts kEditorSaved = {"Guardado",    "Enregistr\xC3\xA9", "Saved",
                                "Gespeichert", "Salvato",           "Salvo"};
// The closing colon and space are part of the text; a caller that adds its own separator would
// show two.
constexpr Texts kEditorNotSaved = {
    "No guardado: ", "Non enregistr\xC3\xA9 : ", "Not saved: ", "Nicht gespeichert: ",
    "Non salvato: ", "N\xC3\xA3o salvo: "};
// Has no closing colon, unlike kEditorNotSaved, so a caller that appends a reason has to bring the
// separator.
constexpr Texts kEditorNotShared = {
    "No se pudo compartir",    "Impossible de partager",
    "Could not share",         "Teilen nicht m\xC3\xB6glich",
    "Impossibile condividere", "N\xC3\xA3o foi poss\xC3\xADvel compartilhar"};
// The custom levels page, the editor's way in, sharing and links.
constexpr Texts kEditor = {"Editor",
                           "\xC3\x89"
                           "diteur",
                           "Editor",
                           "Editor",
                           "Editor",
                           "Editor"};

// The level selection's way to them, and the page's title.
constexpr Texts kCustomLevels = {"Personalizados", "Personnalis\xC3\xA9s", "Custom",
                                 "Eigene",         "Personalizzati",       "Personalizados"};

// The long form of kCustomLevels. The short one drops the noun in every language, so neither can
// stand in for the other without changing what the player reads.
constexpr Texts kCustomLevelsTitle = {"Niveles personalizados", "Niveaux personnalis\xC3\xA9s",
                                      "Custom levels",          "Eigene Level",
                                      "Livelli personalizzati", "N\xC3\xADveis personalizados"};

// kNoCustomLevels quotes this label word for word in each language. Rewording it here means
// rewording it there, or the advice names a button that does not exist.
constexpr Texts kNewLevel = {"Nuevo nivel", "Nouveau niveau", "New level",
                             "Neues Level", "Nuovo livello",  "Novo n\xC3\xADvel"};

constexpr Texts kEditLevel = {"Editar", "Modifier", "Edit", "Bearbeiten", "Modifica", "Editar"};

constexpr Texts kShareLevel = {"Compartir", "Partager",  "Share",
                               "Teilen",    "Condividi", "Compartilhar"};

// Uses the same verb as kDeleteLevelQuestion in each language, so that the question matches the
// button that leads to it.
constexpr Texts kDeleteLevel = {"Borrar",         "Supprimer", "Delete",
                                "L\xC3\xB6schen", "Elimina",   "Apagar"};

// The quoted button names, such as "New level" or "Neues Level", are copies of kNewLevel and are
// not filled in at run time. The French and German entries are split before e and f; the
// Portuguese one is split only for line length.
constexpr Texts kNoCustomLevels = {
    "A\xC3\xBAn no hay niveles: crea uno con Nuevo nivel o abre un enlace compartido",
    "Aucun niveau pour l'instant : cr\xC3\xA9"
    "ez-en un avec Nouveau niveau ou ouvrez un lien partag\xC3\xA9",
    "No levels yet: make one with New level, or open a shared link",
    "Noch keine Level: erstelle eines mit Neues Level oder \xC3\xB6"
    "ffne einen geteilten Link",
    "Ancora nessun livello: creane uno con Nuovo livello o apri un link condiviso",
    "Ainda n\xC3\xA3o h\xC3\xA1 n\xC3\xADveis: crie um com Novo n\xC3\xADvel ou abra um link "
    "compartilhado"};

// The Spanish entry breaks right after its opening mark because the capital B of "Borrar" is a hex
// digit as well; escapes take upper and lower case alike.
constexpr Texts kDeleteLevelQuestion = {
    "\xC2\xBF"
    "Borrar este nivel?",
    "Supprimer ce niveau ?",
    "Delete this level?",
    "Dieses Level l\xC3\xB6schen?",
    "Eliminare questo livello?",
    "Apagar este n\xC3\xADvel?"};

// Says the files were set aside, not deleted, which holds only as long as the code that shows it
// leaves them recoverable.
constexpr Texts kLevelsKeptAside = {
    "Algunos archivos no eran niveles y se apartaron",
    "Certains fichiers n'\xC3\xA9taient pas des niveaux et ont \xC3\xA9t\xC3\xA9 mis de "
    "c\xC3\xB4t\xC3\xA9",
    "Some files were not levels and were kept aside",
    "Einige Dateien waren keine Level und wurden beiseitegelegt",
    "Alcuni file non erano livelli e sono stati messi da parte",
    "Alguns arquivos n\xC3\xA3o eram n\xC3\xADveis e foram separados"};

// Carries no closing colon, so it reads as a whole notice by itself.
constexpr Texts kLevelNotDeleted = {
    "No se pudo borrar el nivel",       "Impossible de supprimer le niveau",
    "The level could not be deleted",   "Das Level konnte nicht gel\xC3\xB6scht werden",
    "Impossibile eliminare il livello", "N\xC3\xA3o foi poss\xC3\xADvel apagar o n\xC3\xADvel"};

// What sharing did.
constexpr Texts kLinkShared = {"Enlace compartido", "Lien partag\xC3\xA9", "Link shared",
                               "Link geteilt",      "Link condiviso",      "Link compartilhado"};

// ShareLevel picks this for any outcome other than Way::kSheet, so it must stay true of each of
// those.
constexpr Texts kLinkCopied = {
    "Enlace copiado al portapapeles", "Lien copi\xC3\xA9 dans le presse-papiers",
    "Link copied to the clipboard",   "Link in die Zwischenablage kopiert",
    "Link copiato negli appunti",     "Link copiado para a \xC3\xA1rea de transfer\xC3\xAAncia"};

// Ends without a space because ShareLevel puts one between this text and the path. Adding one here
// would double it.
constexpr Texts kLevelFileSavedTo = {"Nivel guardado en",  "Niveau enregistr\xC3\xA9 dans",
                                     "Level saved to",     "Level gespeichert unter",
                                     "Livello salvato in", "N\xC3\xADvel salvo em"};

// Must read well both alone and with more after it: ShareLevel shows it bare when the platform
// throws, and adds ": " and the reason when no link could be made.
constexpr Texts kLinkNotShared = {"No se pudo compartir el nivel",
                                  "Impossible de partager le niveau",
                                  "The level could not be shared",
                                  "Das Level konnte nicht geteilt werden",
                                  "Impossibile condividere il livello",
                                  "N\xC3\xA3o foi poss\xC3\xADvel compartilhar o n\xC3\xADvel"};

// A level opened from a link.
constexpr Texts kLevelFromLink = {"Un nivel de un enlace", "Un niveau venu d'un lien",
                                  "A level from a link",   "Ein Level aus einem Link",
                                  "Un livello da un link", "Um n\xC3\xADvel de um link"};

// Spanish and Portuguese use "Guardar" here and "Guardado" in kLevelKept, so button and
// confirmation match; keep them matching.
constexpr Texts kKeepLevel = {"Guardar", "Garder", "Keep", "Behalten", "Tieni", "Guardar"};

// French and Italian have the same word here as in kEditorUndo, but the other four languages
// differ, so the two ids cannot be merged.
constexpr Texts kCancel = {"Cancelar", "Annuler", "Cancel", "Abbrechen", "Annulla", "Cancelar"};

// Used by SharedLevelCard as a title, with the reason on a separate line below, hence no colon at
// the end.
constexpr Texts kLinkRefused = {"Este enlace no trae un nivel que se pueda jugar",
                                "Ce lien ne contient aucun niveau jouable",
                                "This link holds no level that can be played",
                                "Dieser Link enth\xC3\xA4lt kein spielbares Level",
                                "Questo link non contiene un livello giocabile",
                                "Este link n\xC3\xA3o traz um n\xC3\xADvel que possa ser jogado"};

// Takes the place of the card's detail line after a successful Keep. It names the custom levels so
// that the player knows where to find the level.
constexpr Texts kLevelKept = {"Guardado entre tus niveles personalizados",
                              "Gard\xC3\xA9 parmi vos niveaux personnalis\xC3\xA9s",
                              "Kept among your custom levels",
                              "Bei deinen eigenen Leveln behalten",
                              "Tenuto tra i tuoi livelli personalizzati",
                              "Guardado entre seus n\xC3\xADveis personalizados"};

// SharedLevelCard appends ": " and the error itself, so the entries end in a bare word.
constexpr Texts kLevelNotKept = {
    "No se pudo guardar el nivel",   "Impossible de garder le niveau",
    "The level could not be kept",   "Das Level konnte nicht behalten werden",
    "Impossibile tenere il livello", "N\xC3\xA3o foi poss\xC3\xADvel guardar o n\xC3\xADvel"};

// The column of English in each table. It also serves as the language to fall back on, so it has
// to move if the column order ever changes.
constexpr int32_t kEnglish = 2;

}  // namespace

// Picks the table by id and the entry by language. The view points into a string literal, so it
// stays valid for the whole run and callers may keep it without copying. Each case returns from
// the table that bears the id's name.
std::string_view ExtraTextIn(ExtraText text, int32_t language) {
  // Out-of-range languages show English instead of reading past the table: -1 and kLanguages
  // itself both become 2.
  if (language < 0 || language >= Traducciones::kLanguages) language = kEnglish;
  // Converted only after the range check, because a negative number cast to size_t would turn into
  // a huge index.
  const auto index = static_cast<size_t>(language);
  // There is no default case, which lets a compiler with switch warnings on point out an id that
  // has no text yet.
  switch (text) {
    // For example, language 3 gives index 3, the German "Der Fortschritt konnte nicht gespeichert
    // werden".
    case ExtraText::kSaveFailed:
      return kSaveFailed[index];
    case ExtraText::kCompleted:
      return kCompleted[index];
    case ExtraText::kBestTime:
      return kBestTime[index];
    case ExtraText::kTime:
      return kTime[index];
    case ExtraText::kNewRecord:
      return kNewRecord[index];
    // The new game's question
    case ExtraText::kRecordsGoToo:
      return kRecordsGoToo[index];
    // The controls' hints.
    case ExtraText::kCancelSelection:
      return kCancelSelection[index];
    case ExtraText::kZoomHint:
      return kZoomHint[index];
    // Blocked hits, stalemate, third tutorial's guidance.
    case ExtraText::kStalemate:
      return kStalemate[index];
    case ExtraText::kGuideSpeed:
      return kGuideSpeed[index];
    case ExtraText::kGuideLauncher:
      return kGuideLauncher[index];
    case ExtraText::kGuideBlocked:
      return kGuideBlocked[index];
    case ExtraText::kGuideCancel:
      return kGuideCancel[index];
    // The options.
    case ExtraText::kVibration:
      return kVibration[index];
    // Progress carried to another device.
    case ExtraText::kExportProgress:
      return kExportProgress[index];
    case ExtraText::kImportProgress:
      return kImportProgress[index];
    // The result is only the start of a message, its closing space included; trimming it would
    // join the path to the words.
    case ExtraText::kProgressSavedTo:
      return kProgressSavedTo[index];
    case ExtraText::kProgressImported:
      return kProgressImported[index];
    case ExtraText::kNotProgress:
      return kNotProgress[index];
    case ExtraText::kProgressNotExported:
      return kProgressNotExported[index];
    case ExtraText::kProgressNotImported:
      return kProgressNotImported[index];
    case ExtraText::kDropProgress:
      return kDropProgress[index];
    // The editor's panels.
    case ExtraText::kEditorUndo:
      return kEditorUndo[index];
    case ExtraText::kEditorRedo:
      return kEditorRedo[index];
    case ExtraText::kEditorGrid:
      return kEditorGrid[index];
    case ExtraText::kEditorSave:
      return kEditorSave[index];
    case ExtraText::kEditorShare:
      return kEditorShare[index];
    case ExtraText::kEditorLeaveQuestion:
      return kEditorLeaveQuestion[index];
    case ExtraText::kEditorOwner:
      return kEditorOwner[index];
    case ExtraText::kEditorNewTeam:
      return kEditorNewTeam[index];
    case ExtraText::kEditorTroops:
      return kEditorTroops[index];
    case ExtraText::kEditorCap:
      return kEditorCap[index];
    case ExtraText::kEditorAbility:
      return kEditorAbility[index];
    case ExtraText::kEditorDeleteBase:
      return kEditorDeleteBase[index];
    case ExtraText::kEditorThinking:
      return kEditorThinking[index];
    case ExtraText::kEditorRemoveTeam:
      return kEditorRemoveTeam[index];
    case ExtraText::kEditorLevel:
      return kEditorLevel[index];
    case ExtraText::kEditorTeams:
      return kEditorTeams[index];
    case ExtraText::kEditorNewTeamHint:
      return kEditorNewTeamHint[index];
    case ExtraText::kEditorStartView:
      return kEditorStartView[index];
    case ExtraText::kEditorUseView:
      return kEditorUseView[index];
    case ExtraText::kEditorAutoFraming:
      return kEditorAutoFraming[index];
    case ExtraText::kEditorErrors:
      return kEditorErrors[index];
    case ExtraText::kEditorWarnings:
      return kEditorWarnings[index];
    case ExtraText::kEditorNoProblems:
      return kEditorNoProblems[index];
    case ExtraText::kEditorSaved:
      return kEditorSaved[index];
    case ExtraText::kEditorNotSaved:
      return kEditorNotSaved[index];
    case ExtraText::kEditorNotShared:
      return kEditorNotShared[index];
    // The custom levels page, the editor's way in, sharing and links.
    case ExtraText::kEditor:
      return kEditor[index];
    case ExtraText::kCustomLevels:
      return kCustomLevels[index];
    case ExtraText::kCustomLevelsTitle:
      return kCustomLevelsTitle[index];
    case ExtraText::kNewLevel:
      return kNewLevel[index];
    case ExtraText::kEditLevel:
      return kEditLevel[index];
    case ExtraText::kShareLevel:
      return kShareLevel[index];
    case ExtraText::kDeleteLevel:
      return kDeleteLevel[index];
    case ExtraText::kNoCustomLevels:
      return kNoCustomLevels[index];
    case ExtraText::kDeleteLevelQuestion:
      return kDeleteLevelQuestion[index];
    case ExtraText::kLevelsKeptAside:
      return kLevelsKeptAside[index];
    case ExtraText::kLevelNotDeleted:
      return kLevelNotDeleted[index];
    // ShareLevel asks for this one when the platform's share sheet took the link, and for
    // kLinkCopied otherwise.
    case ExtraText::kLinkShared:
      return kLinkShared[index];
    case ExtraText::kLinkCopied:
      return kLinkCopied[index];
    case ExtraText::kLevelFileSavedTo:
      return kLevelFileSavedTo[index];
    case ExtraText::kLinkNotShared:
      return kLinkNotShared[index];
    // The title SharedLevelCard shows when it has a level to offer; kLinkRefused takes its place
    // when the link was turned down.
    case ExtraText::kLevelFromLink:
      return kLevelFromLink[index];
    case ExtraText::kKeepLevel:
      return kKeepLevel[index];
    case ExtraText::kCancel:
      return kCancel[index];
    case ExtraText::kLinkRefused:
      return kLinkRefused[index];
    case ExtraText::kLevelKept:
      return kLevelKept[index];
    case ExtraText::kLevelNotKept:
      return kLevelNotKept[index];
  }
  // Reached only by a value that matches no case. The empty view makes an empty std::string, so a
  // label would show nothing rather than fail.
  return {};
}

// Looks the language up afresh on each call, so a change takes effect at the next call with
// nothing to invalidate. English is the answer if the object is absent, if it has no Traducciones
// component, or if no language is set. The number is passed on unchecked, because ExtraTextIn does
// the range check.
int32_t ShownLanguage(engine::Scene& scene) {
  engine::GameObject* holder = scene.Find("TheManager");
  Traducciones* languages = holder != nullptr ? holder->GetComponent<Traducciones>() : nullptr;
  return languages != nullptr ? languages->language().value_or(kEnglish) : kEnglish;
}

// Sets the text each time the label is enabled. A label that is already showing when the language
// changes keeps its old words until it is disabled and enabled again, or until other code sets
// them. The object needs a Text component beside this one.
void ExtraLabel::OnEnable() {
  engine::Require(gameObject().GetComponent<engine::Text>(), "text label")
      .SetText(std::string(ExtraTextIn(text, ShownLanguage(scene()))));
}

}  // namespace game
