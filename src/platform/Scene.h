#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FrameStatistics.h"
#include "platform/GameObject.h"
#include "platform/HandleTable.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/ads/RecordingAds.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Haptics.h"
#include "platform/input/Input.h"
#include "platform/locale/Locale.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Drawables.h"
#include "platform/render/Screen.h"
#include "platform/storage/FileExchange.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "platform/ui/EventSystem.h"

namespace engine {

// The whole game world: the root objects, the handle table, and the services the game
// reaches through it (time, physics, random numbers, log, screen, input, audio, storage,
// preferences, locale, adverts). One scene exists at a time and is reachable as Scene::Current().
//
// Frame order (Frame()), after the backend has set this frame's input:
//   1. time: this frame's unscaled and scaled delta are fixed;
//   2. physics: bodies move, trigger begin/end callbacks are delivered;
//   3. Start for every live component that has not started;
//   4. pointer events: the event layer routes this frame's touches to the widgets;
//   5. Update, 6. LateUpdate, in hierarchy order, then component order;
//   7. end of frame: due destroys are flushed (OnDisable, then OnDestroy, children first).
// The backend feeds input before calling Frame() and draws after it. A frame whose input
// says the window lost the focus first flushes the preferences: the player may never come
// back to close the game properly.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  static Scene* Current();

  // A new empty object, active, at the end of `parent`'s children or of the top level.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

  // Deep clones of `original` and its subtree. Refs that pointed inside the original
  // subtree point to the matching clones; refs to outside keep their targets. A template
  // that recycles its clones refills a destroyed one, indistinguishable from a fresh clone.
  GameObject& Instantiate(const GameObject& original);
  // Under `parent`, keeping the original's local transform.
  GameObject& Instantiate(const GameObject& original, GameObject& parent);
  // At the top level, at a world position and rotation (degrees).
  GameObject& Instantiate(const GameObject& original, Vec2 position, float rotation = 0);
  // For a template that recycles its clones: `count` more spares made now, with room for
  // them under `under` (or at the top level), so that as many more clones at once later
  // cost no allocation. Nothing for any other object.
  void AddSpareClones(const GameObject& original, size_t count, GameObject* under = nullptr);

  // The object and its subtree go at the end of the frame once `delaySeconds` of scaled
  // time have passed since this frame began; refs to them resolve to null afterwards.
  void Destroy(GameObject& object, float delaySeconds = 0);

  // First active object with that name, in hierarchy order.
  GameObject* Find(std::string_view name) const;
  // Every active object with the tag, in hierarchy order.
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

  size_t rootCount() const { return roots_.size(); }
  GameObject& root(size_t index) const { return *roots_[index]; }

  void Frame(float unscaledSeconds);
  // One displayed frame: speed() frames of `unscaledSeconds` each, the first on the
  // backend's input and the others holding it; `afterEach` runs after every one. A speed
  // changed during the first frame counts for this displayed frame already. Returns the
  // frames run (fewer when the game asks to quit).
  int DisplayFrame(float unscaledSeconds, const std::function<void()>& afterEach = {});

  // Frames per displayed frame, 1 to kMaxSpeed: the game runs faster without touching the
  // time scale, so that every rule on game time plays out as it would at 1.
  static constexpr int kMaxSpeed = 3;
  int speed() const { return speed_; }
  void SetSpeed(int framesPerDisplay);

  // Whether the platform lets the game close itself (a desktop window does, a browser tab
  // does not). The app sets it before the scene is built, so that a Quit button shows
  // only where it works.
  bool quitAvailable() const { return quitAvailable_; }
  void SetQuitAvailable(bool available) { quitAvailable_ = available; }
  // Asks the backend to end the run once the current frame is over.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // What the last Frame() cost on the CPU (its drawing is the backend's to add).
  const FrameCost& lastFrameCost() const { return lastFrameCost_; }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  PhysicsWorld& physics() { return physics_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Haptics& haptics() { return haptics_; }
  AudioSystem& audio() { return audio_; }
  Storage& storage() { return storage_; }
  Preferences& preferences() { return preferences_; }
  FileExchange& files() { return files_; }
  Locale& locale() { return locale_; }
  // The advertising network: the scene's own recorder unless another is plugged in.
  Ads& ads() { return *ads_; }
  RecordingAds& recordingAds() { return recordingAds_; }
  // Not owned: whoever plugs a network in unplugs it (null) before it goes.
  void SetAds(Ads* ads) { ads_ = ads != nullptr ? ads : &recordingAds_; }
  EventSystem& ui() { return ui_; }
  Drawables& drawables() { return drawables_; }
  const HandleTable& handles() const { return handles_; }

 private:
  friend class GameObject;
  friend class Component;

  struct PendingDestroy {
    Ref<GameObject> object;
    double dueTime;
  };

  // Callback plumbing: every user callback goes through Invoke, which catches and logs.
  template <class F>
  void Invoke(Component& component, const char* hook, F&& call);
  void ReportFailure(Component& component, const char* hook, const char* what);

  void Register(GameObject& object);
  void Register(Component& component, GameObject& owner);
  void ReserveForDestroys(size_t more = 0);
  std::unique_ptr<GameObject> CloneDetached(const GameObject& original);
  void CopyObjectFields(GameObject& copy, const GameObject& original);
  std::unique_ptr<GameObject> CloneTree(const GameObject& original);
  std::unique_ptr<GameObject> TakeSpareClone(const GameObject& original);
  void RefillTree(GameObject& copy, const GameObject& original);
  void MakeRoomForSpare(const GameObject& original);
  // A destroyed tree goes back to its template's spares, or is freed.
  void Retire(std::unique_ptr<GameObject> object);
  void RemoveDoomed(std::vector<std::unique_ptr<GameObject>>& siblings);
  void RemapClonedRefs();
  std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject* parent);
  void Insert(std::unique_ptr<GameObject> object, GameObject* parent);

  void OnActiveInHierarchyMaybeChanged(GameObject& object);
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void Wake(Component& component);
  void MakeLive(Component& component);
  void MakeDead(Component& component);

  void DeliverTriggerEvents();
  void DeliverTrigger(GameObject& object, bool begin, Collider2D* other);
  void RunStarts();
  void RunDispatch(uint8_t hook);
  void RebuildDispatchLists();
  void CollectDispatch(GameObject& object);
  void FlushDestroys();
  void DestroyTree(GameObject& object, bool disable);
  void ReleaseTree(GameObject& object);

  HandleTable handles_;
  Log log_;
  Time time_;
  FrameCost lastFrameCost_;
  Random random_;
  Screen screen_;
  Input input_;
  Haptics haptics_;
  Storage storage_{log_};
  Preferences preferences_{storage_, log_};
  FileExchange files_;
  Locale locale_;
  AudioSystem audio_{log_};
  RecordingAds recordingAds_;
  Ads* ads_ = &recordingAds_;
  EventSystem ui_;
  PhysicsWorld physics_;
  Drawables drawables_{*this};

  std::vector<std::unique_ptr<GameObject>> roots_;
  uint64_t nextSerial_ = 1;

  std::vector<Ref<Component>> pendingStart_;
  std::vector<Component*> updateList_;
  std::vector<Component*> lateUpdateList_;
  bool dispatchDirty_ = true;
  bool dispatching_ = false;

  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<GameObject*> dueScratch_;
  std::vector<GameObject*> doomedScratch_;
  std::vector<GameObject*> parentsScratch_;
  std::vector<std::pair<HandleId, HandleId>> remapScratch_;  // original -> clone
  std::vector<Component*> clonedScratch_;
  bool tearingDown_ = false;
  bool quitAvailable_ = false;
  bool quitRequested_ = false;
  int speed_ = 1;
};

}  // namespace engine
