/*
 * Turns level records into short lines of text and writes them to labels as these are enabled.
 * Both labels fetch the scene's records afresh each time and format times through ClockTime. With
 * nothing to report they write an empty text, which also clears what an earlier showing left.
 */
#include "presentation/RecordLabels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "campaign/LevelRecords.h"
#include "localisation/ExtraText.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr const char* kSeparator = " \xC2\xB7 ";  // a middle dot

std::string Words(engine::Scene& scene, ExtraText text) {
  return std::string(ExtraTextIn(text, ShownLanguage(scene)));
}

void Show(engine::GameObject& label, std::string text) {
  engine::Require(label.GetComponent<engine::Text>(), "record label").SetText(std::move(text));
}

}  // namespace

std::string ClockTime(double seconds) {
  // Records stop at a day; the clamp keeps any other time within a long long.
  const double shown = std::isnan(seconds) ? 0 : std::clamp(seconds, 0.0, 1e12);
  // Rounded before splitting into minutes and seconds, so 59.6 becomes 60 and reads "1:00", not
  // "0:60".
  const long long total = std::llround(shown);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
  return text;
}

std::string RecordLine(engine::Scene& scene, const LevelRecord* record) {
  std::string text;
  if (record != nullptr && record->completed) {
    text = Words(scene, ExtraText::kCompleted);
    // A level can be completed without a best time; the line is then the word alone, with no
    // separator.
    if (record->bestSeconds) text.append(kSeparator).append(ClockTime(*record->bestSeconds));
  }
  return text;
}

void LevelRecordLabel::OnEnable() {
  const LevelRecords* records = LevelRecords::Of(scene());
  Show(gameObject(), RecordLine(scene(), records != nullptr ? records->Find(level) : nullptr));
}

void VictoryRecordLabel::OnEnable() {
  const LevelRecords* records = LevelRecords::Of(scene());
  if (records == nullptr || !records->lastVictory()) return Show(gameObject(), "");
  const LevelRecords::Victory& victory = *records->lastVictory();
  std::string text =
      Words(scene(), ExtraText::kTime) + " " + ClockTime(victory.seconds) + kSeparator;
  const LevelRecord* record = records->Find(victory.level);
  // Without a stored best time there is nothing to compare with, so the victory counts as a
  // record. Otherwise 72 s against a best of 65 s shows "1:12" and then "1:05".
  if (victory.newBest || record == nullptr || !record->bestSeconds)
    text += Words(scene(), ExtraText::kNewRecord);
  else
    text += Words(scene(), ExtraText::kBestTime) + " " + ClockTime(*record->bestSeconds);
  Show(gameObject(), std::move(text));
}

}  // namespace game
