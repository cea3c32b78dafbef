/*
 * Turns game conditions into a queue of tutorial lines and shows them one after another. Each
 * frame Update marks and queues the lines whose condition now holds, then retires a line whose
 * time is up, then takes the next from the queue, so one line can follow another within the same
 * frame. Show changes the line's object and the shared timer together.
 */
#include "tutorial/ThirdTutorialGuide.h"

#include "battle/Base.h"
#include "battle/GameManager.h"
#include "control/Controls.h"
#include "control/InfinityLauncherHability.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace game {

void ThirdTutorialGuide::Update() {
  const GameManager* match = director.Get();
  if (match != nullptr && match->EstadoPartida != GameManager::kPlaying) {
    // nextInQueue_ has passed this line already, so it does not return.
    if (showing_ != kLineCount) Show(showing_, false);
    return;
  }
  for (int i = 0; i < kLineCount; ++i) {
    const auto line = static_cast<Line>(i);
    // due_ is not cleared, so a line enters queue_ at most once and its kLineCount slots suffice.
    if (due_[i] || !MomentCame(line)) continue;
    due_[i] = true;
    queue_[size_t(queued_++)] = line;
  }
  if (showing_ != kLineCount) {
    shownSeconds_ += scene().time().deltaTime();
    if (shownSeconds_ >= kLineSeconds) Show(showing_, false);
  }
  if (showing_ == kLineCount && nextInQueue_ < queued_) Show(queue_[size_t(nextInQueue_++)], true);
}

bool ThirdTutorialGuide::MomentCame(Line line) const {
  switch (line) {
    case kSpeed:
      return director && director->initialAnimationDone();
    case kCancel:
      return controls && controls->PuntoOrigen() != nullptr;
    case kLauncher:
      return launcher && launcher->ready();
    case kBlocked:
      return AnyBaseBlocked();
    case kLineCount:
      break;
  }
  return false;
}

bool ThirdTutorialGuide::AnyBaseBlocked() const {
  const engine::GameObject* bases = map.Get();
  if (bases == nullptr) return false;
  for (size_t i = 0; i < bases->childCount(); ++i) {
    const auto* base = bases->child(i).GetComponent<Base>();
    if (base != nullptr && base->blocked()) return true;
  }
  return false;
}

void ThirdTutorialGuide::Show(Line line, bool shown) {
  showing_ = shown ? line : kLineCount;
  shownSeconds_ = 0;
  // Indexed by line, since showing_ is already kLineCount when hiding.
  if (engine::GameObject* object = lines[size_t(line)].Get()) object->SetActive(shown);
}

void ThirdTutorialGuide::VisitRefs(engine::RefVisitor& visit) {
  for (auto& line : lines) visit(line);
  visit(director)(controls)(launcher)(map);
}

}  // namespace game
