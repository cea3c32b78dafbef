/*
 * Moves the player's progress out to a file and back in. Export reads the stored parts, checks the
 * resulting text and hands it over; Import only opens the picker or asks for a drop, and the file
 * itself arrives later through Update, which passes it to Take. Take checks, writes to storage and
 * then makes the running scene reload, in that order, so a refused file touches nothing. Outcomes
 * go through Tell, which logs them and starts the notice countdown that Update runs down.
 */
#include "presentation/ProgressTransfer.h"

#include <exception>

#include "campaign/LevelRecords.h"
#include "campaign/ProgressFile.h"
#include "campaign/TheManager.h"
#include "localisation/Traducciones.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/storage/Json.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "presentation/VibrationSwitch.h"
#include "presentation/Volumen.h"

namespace game {

namespace {

// The language index for log lines, which stay in one language whatever the player has chosen.
constexpr int32_t kEnglish = 2;

}  // namespace

void ProgressTransfer::Export() {
  engine::Scene& here = scene();
  // The volumes moved since the options showed are not written yet.
  here.preferences().Flush();
  try {
    const ProgressParts parts = ProgressFile::Read(here.storage());
    const std::string text = ProgressFile::Text(parts);
    // The text must pass the same check an import applies, so a file that Take would refuse is not
    // handed out. The parsed parts are not used.
    ProgressParts check;
    if (std::optional<std::string> fault = ProgressFile::Check(text, check))
      return Tell(ExtraText::kProgressNotExported, *fault);
    Tell(ExtraText::kProgressSavedTo, here.files().Hand(ProgressFile::kFileName, text));
  } catch (const std::exception& error) {
    Tell(ExtraText::kProgressNotExported, error.what());
  }
}

void ProgressTransfer::Import() {
  if (scene().files().canPick())
    scene().files().Pick();
  else
    Tell(ExtraText::kDropProgress);
}

void ProgressTransfer::Take(std::string_view bytes) {
  ProgressParts parts;
  if (std::optional<std::string> fault = ProgressFile::Check(bytes, parts))
    return Tell(ExtraText::kNotProgress, *fault);
  try {
    ProgressFile::Write(scene().storage(), parts);
  } catch (const std::exception& error) {
    // Returning here skips the reload, so the run keeps the state it already holds when writing
    // fails.
    return Tell(ExtraText::kProgressNotImported, error.what());
  }
  // Must come before the success notice: it switches this object off and on, and OnDisable hides
  // whatever notice is showing.
  TakeImported();
  Tell(ExtraText::kProgressImported);
}

// Every holder of what the files keep reads them again, as at a start.
void ProgressTransfer::TakeImported() {
  engine::Scene& here = scene();
  TheManager::Of(here).LoadProgress();
  if (LevelRecords* records = LevelRecords::Of(here)) records->Reload();
  engine::Preferences& preferences = here.preferences();
  // Must precede the volume reads and VibrationSwitch::Restore below, which would otherwise use
  // the preferences held before the import.
  preferences.Reload();
  Traducciones::Of(here).StablishLanguaje();
  // Through their listeners the sliders carry the volumes to the mixer.
  if (engine::Slider* music = musicSlider.Get())
    music->SetValue(preferences.GetFloat(Volumen::kMusic, 0.0f));
  if (engine::Slider* effects = sfxSlider.Get())
    effects->SetValue(preferences.GetFloat(Volumen::kEffects, 0.0f));
  const bool buzz = VibrationSwitch::Restore(here);
  // Restore has already set the haptics, so the toggle only needs to show the state, without
  // notifying its listeners.
  if (engine::Toggle* toggle = vibration.Get()) toggle->SetIsOnWithoutNotify(buzz);
  // Shown again, the panel writes its labels in the language just taken.
  gameObject().SetActive(false);
  gameObject().SetActive(true);
}

void ProgressTransfer::Update() {
  // Takes all waiting files in one frame; with several good ones, the last replaces the others.
  while (std::optional<engine::FileExchange::Delivery> file = scene().files().Take())
    Take(file->bytes);
  if (noticeLeft_ <= 0) return;
  // Unscaled time, so the notice also runs out while game time stands still.
  noticeLeft_ -= scene().time().unscaledDeltaTime();
  if (noticeLeft_ <= 0) HideNotice();
}

void ProgressTransfer::OnDisable() {
  HideNotice();
}

void ProgressTransfer::Tell(ExtraText what, const std::string& detail) {
  scene().log().Write(
      engine::OneLine("Progress: " + std::string(ExtraTextIn(what, kEnglish)) + detail));
  // The log line is already written by now, so the outcome is recorded even without a notice
  // label.
  engine::Text* shown = notice.Get();
  if (shown == nullptr) return;
  shown->SetText(engine::OneLine(std::string(ExtraTextIn(what, ShownLanguage(scene()))) + detail));
  shown->gameObject().SetActive(true);
  if (engine::GameObject* heading = title.Get()) heading->SetActive(false);
  // A new message restarts the full time, even if an earlier one was still showing.
  noticeLeft_ = kNoticeSeconds;
}

void ProgressTransfer::HideNotice() {
  noticeLeft_ = 0;
  if (engine::Text* shown = notice.Get()) shown->gameObject().SetActive(false);
  if (engine::GameObject* heading = title.Get()) heading->SetActive(true);
}

}  // namespace game
