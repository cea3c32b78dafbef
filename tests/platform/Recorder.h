#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"

// Declare the journal before the scene: the scene's teardown still reports to it.
//
// A component that writes every callback it receives as "<object>.<hook>" into a shared
// journal, and can run a test-supplied action inside any hook.
class Recorder : public engine::ComponentOf<Recorder> {
 public:
  using Action = std::function<void(Recorder&)>;

  Recorder() = default;
  explicit Recorder(std::vector<std::string>* sharedJournal) : journal(sharedJournal) {}

  std::vector<std::string>* journal = nullptr;
  std::string label;  // defaults to the object's name
  Action onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDestroy;

  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void OnDisable() override { Note("OnDisable", nullptr); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate); }
  void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }
  void OnTriggerEnter2D(engine::Collider2D& other) override {
    Note("Enter(" + other.gameObject().name() + ")", nullptr);
  }
  void OnTriggerExit2D(engine::Collider2D* other) override {
    Note("Exit(" + (other != nullptr ? other->gameObject().name() : std::string("gone")) + ")",
         nullptr);
  }

 private:
  void Note(const std::string& hook, const Action& action) {
    if (journal != nullptr)
      journal->push_back((label.empty() ? gameObject().name() : label) + "." + hook);
    if (action) action(*this);
  }
};

// Adds a Recorder writing to `journal`.
inline Recorder& Record(engine::GameObject& object, std::vector<std::string>& journal) {
  return object.AddComponent<Recorder>(&journal);
}
