#include "battle/GameManager.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "battle/AbilityType.h"
#include "battle/Base.h"
#include "battle/PlayerStats.h"
#include "campaign/LevelRecords.h"
#include "campaign/PauseFunctionsButtons.h"
#include "campaign/TheManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"

namespace game {

using engine::Require;

std::string GameManager::TipoForDraw(float draw) {
  // Truncation toward zero folds [-0.5, 1) onto 0: "ATAQUE" is the likeliest.
  int index = std::clamp(static_cast<int>(draw), 0, 3);
  return std::string(kAbilityTypes[static_cast<size_t>(index)]);
}

std::string GameManager::TipoRnd() {
  return TipoForDraw(scene().random().Range(-0.5f, 3.5f));
}

void GameManager::Awake() {
  AsignaTipos();
}

void GameManager::Start() {
  scene().screen().SetOrientation(engine::ScreenOrientation::LandscapeLeft);
  scene().time().SetTimeScale(1);
  startTime_ = scene().time().time();
  Require(Base1->GetComponent<Base>(), "Base on Base1").DuenioBase1(*Jugador1);
  btnMainMenuVictory->onClick.AddListener(*this, &GameManager::GoToMainMenu);
  btnMainMenuDefeat->onClick.AddListener(*this, &GameManager::GoToMainMenu);
}

namespace {

// The active bases under `object`, in hierarchy order.
void CollectBases(engine::GameObject& object, std::vector<engine::GameObject*>& bases) {
  if (!object.activeSelf()) return;
  if (object.CompareTag("pentagonos")) bases.push_back(&object);
  for (size_t i = 0; i < object.childCount(); ++i) CollectBases(object.child(i), bases);
}

}  // namespace

// Only this level's bases: a restart builds the new level while the old one is still there.
void GameManager::AsignaTipos() {
  std::vector<engine::GameObject*> bases;
  CollectBases(*Scene_LevelTemplate, bases);
  for (engine::GameObject* object : bases)
    Require(object->GetComponent<Base>(), "Base on a \"pentagonos\" object").Tipo(TipoRnd());
}

void GameManager::Update() {
  if (!InitialAnimationDone) OpeningGate();
  EndCheck();
}

void GameManager::OpeningGate() {
  float progress = InitialAnimation->GetCurrentStateInfo(0).normalizedTime;
  if (progress > 1 && !InitialAnimationDone) {
    InitialAnimationDone = true;
    // A match already over (a level without opponents ends during its opening) stays still.
    if (EstadoPartida == kPlaying) scene().time().SetTimeScale(1);
  } else {
    scene().time().SetTimeScale(0);
  }
}

void GameManager::EndCheck() {
  const auto& human = Require(Jugador1->GetComponent<PlayerStats>(), "PlayerStats on Jugador1");
  if (human.BasesConquistadas().Count() == 0) {
    if (EstadoPartida != kPlaying) return;
    Defeat();
    return;
  }
  if (EstadoPartida == kPlaying && mOthersDefeated) Victory();
}

// The songs sit under the director, beside its own source.
void GameManager::DisableMusic() {
  std::vector<engine::AudioSource*> music;
  gameObject().GetComponentsInChildren(music);
  for (engine::AudioSource* source : music) source->SetMute(true);
}

// Frozen with game time, they would stay behind the end panels.
void GameManager::ClearHitMarks() {
  std::vector<engine::GameObject*> bases;
  CollectBases(*Scene_LevelTemplate, bases);
  for (engine::GameObject* object : bases)
    if (auto* base = object->GetComponent<Base>()) base->ClearHitMarks();
}

void GameManager::Defeat() {
  DisableMusic();
  ClearHitMarks();
  CDerrota->SetActive(true);
  EstadoPartida = kEnded;
  scene().time().SetTimeScale(0);
  PauseFunctionsButtons::EndOfMatchOn(CanvasPausedMenu.Get());
  TheManager::Of(scene()).CleanTrops();
}

void GameManager::Victory() {
  DisableMusic();
  ClearHitMarks();
  // Before the panel shows: it tells the time and the record.
  const double seconds = scene().time().time() - startTime_;
  if (LevelRecords* records = LevelRecords::Of(scene())) {
    if (customLevel)
      records->RecordCustomVictory(Scene_LevelTemplate->name(), seconds);
    else
      records->RecordVictory(Scene_LevelTemplate->name(), seconds);
  }
  CVictoria->SetActive(true);
  EstadoPartida = kEnded;
  scene().time().SetTimeScale(0);
  PauseFunctionsButtons::EndOfMatchOn(CanvasPausedMenu.Get());
  if (!customLevel) RecordVictory();
  // Whatever the save did: packets left flying would land in the menu and the next level.
  TheManager::Of(scene()).CleanTrops();
}

void GameManager::RecordVictory() {
  TheManager& manager = TheManager::Of(scene());
  if (!manager.SaveData()) {
    // The progress won stays in memory rather than being read back from the old file.
    if (engine::GameObject* notice = saveFailedNotice.Get()) notice->SetActive(true);
    return;
  }
  scene().storage().AskToKeep();  // a win is worth keeping through the browser's clean-ups
  try {
    manager.LoadProgress();
  } catch (const std::exception& error) {
    scene().log().Write(std::string("No se pudo releer la partida - ") + error.what());
  }
}

void GameManager::GoToMainMenu() {
  if (!TheManager::Of(scene()).StartLeaving(*Scene_LevelTemplate)) return;
  scene().time().SetTimeScale(1);
  Scene_LevelTemplate->SetActive(false);
  Scene_MainMenu->SetActive(true);
  scene().Destroy(*Scene_LevelTemplate);
}

void GameManager::VisitRefs(engine::RefVisitor& visit) {
  visit(Base1)(Jugador1)(InitialAnimation)(Scene_MainMenu)(Scene_LevelTemplate)(btnMainMenuVictory);
  visit(btnMainMenuDefeat)(CanvasPausedMenu)(CVictoria)(CDerrota)(saveFailedNotice);
}

}  // namespace game
