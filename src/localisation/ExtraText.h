#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Component.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

// Texts of our own beside the numbered tables, in the same six languages.
enum class ExtraText {
  kSaveFailed,
  kCompleted,
  kBestTime,
  kTime,
  kNewRecord,
  // The new game's question
  kRecordsGoToo,
  // The controls' hints.
  kCancelSelection,
  kZoomHint,
  // Blocked hits, stalemate, third tutorial's guidance.
  kStalemate,
  kGuideSpeed,
  kGuideLauncher,
  kGuideBlocked,
  kGuideCancel,
  // The options.
  kVibration,
  // Progress carried to another device.
  kExportProgress,
  kImportProgress,
  kProgressSavedTo,
  kProgressImported,
  kNotProgress,
  kProgressNotExported,
  kProgressNotImported,
  kDropProgress,
  // The editor's panels.
  kEditorUndo,
  kEditorRedo,
  kEditorGrid,
  kEditorSave,
  kEditorShare,
  kEditorLeaveQuestion,
  kEditorOwner,
  kEditorNewTeam,
  kEditorTroops,
  kEditorCap,
  kEditorAbility,
  kEditorDeleteBase,
  kEditorThinking,
  kEditorRemoveTeam,
  kEditorLevel,
  kEditorTeams,
  kEditorNewTeamHint,
  kEditorStartView,
  kEditorUseView,
  kEditorAutoFraming,
  kEditorErrors,
  kEditorWarnings,
  kEditorNoProblems,
  kEditorSaved,
  kEditorNotSaved,
  kEditorNotShared,
  // The custom levels page, the editor's way in, sharing and links.
  kEditor,
  kCustomLevels,
  kCustomLevelsTitle,
  kNewLevel,
  kEditLevel,
  kShareLevel,
  kDeleteLevel,
  kNoCustomLevels,
  kDeleteLevelQuestion,
  kLevelsKeptAside,
  kLevelNotDeleted,
  kLinkShared,
  kLinkCopied,
  kLevelFileSavedTo,
  kLinkNotShared,
  kLevelFromLink,
  kKeepLevel,
  kCancel,
  kLinkRefused,
  kLevelKept,
  kLevelNotKept,
};

// The text in the language of that index (as setIdioma takes it); English outside 0 to 5.
std::string_view ExtraTextIn(ExtraText text, int32_t language);
// The index of the language labels show now; English where the run has no languages.
int32_t ShownLanguage(engine::Scene& scene);

// A label holding one of them, written in the current language each time it is shown.
class ExtraLabel final : public engine::ComponentOf<ExtraLabel> {
 public:
  explicit ExtraLabel(ExtraText shown = ExtraText::kSaveFailed) : text(shown) {}

  ExtraText text;

  void OnEnable() override;
};

}  // namespace game
