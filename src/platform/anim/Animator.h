#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/TimeMode.h"

namespace engine {

class GameObject;

// What an animator plays: its states, the default state of each layer, its clock.
struct AnimatorData {
  std::vector<AnimationState> states{};
  // By layer: the state that plays from its start whenever the animator becomes enabled
  // (the object's default animation); empty or missing for none.
  std::vector<std::string> defaultStates{};
  TimeMode timeMode = TimeMode::kScaled;
};

struct AnimatorStateInfo {
  std::string name{};  // empty when the layer plays nothing
  float length = 0;    // seconds
  // Elapsed / length. It keeps growing past 1: a non-looping state holds its last pose, a
  // looping one wraps its pose while the integer part counts the completed loops.
  float normalizedTime = 0;
  bool loop = false;
};

// Plays keyframed states on its object and on named descendants, one state per layer.
//
// Timing: Update advances every layer by the frame's delta on the chosen clock, then
// applies the pose, so LateUpdate code and the renderer see this frame's pose and the
// state info always matches it. Play applies its pose at once; the state starts advancing
// with the next frame (a Play during frame N is first advanced by frame N + 1's delta,
// whichever side of the animator's own Update it ran on).
//
// Pose: position offsets add to the target's rest local position and scale factors
// multiply its rest local scale; the rest is read when a channel is first written, so
// offsets never accumulate. If something else moves the target between two writes, that
// move is taken as a move of the rest. Layers combine in order: offsets add, factors
// multiply, the last layer animating alpha wins. Channels no current state animates are
// left alone.
//
// Targets are found by path when a state that uses them is played, and kept as handles
// (remapped by cloning). A clone copies the data and the rest poses, not what is playing.
class Animator final : public ComponentOf<Animator> {
 public:
  Animator() = default;
  // Throws std::invalid_argument on bad data (see Validate, AddState, SetDefaultState).
  explicit Animator(AnimatorData data);
  Animator(const Animator& other);
  // As the copy, in the memory this one already has.
  Animator& operator=(const Animator& other);

  const AnimatorData& data() const { return data_; }
  // Throws std::invalid_argument on a bad state or a name already used in its layer.
  void AddState(AnimationState state);
  // `name` must be a state of `layer`; empty clears. Takes effect on the next OnEnable.
  void SetDefaultState(int layer, std::string name);
  TimeMode timeMode() const { return data_.timeMode; }
  void SetTimeMode(TimeMode mode) { data_.timeMode = mode; }
  int layerCount() const { return static_cast<int>(layers_.size()); }
  bool HasState(std::string_view name, int layer = -1) const;

  // Plays `stateName` from `normalizedTime` (0 if negative or not finite) in `layer`, or with -1 in
  // whichever layer holds it. An unknown state is logged and changes nothing.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  // Throws std::out_of_range for a layer the animator does not have.
  AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;

  void OnEnable() override;
  void Update() override;
  void VisitRefs(RefVisitor& visit) override;

 private:
  struct Layer {
    int state = -1;      // index into data_.states
    double elapsed = 0;  // seconds; double so that long loops keep their precision
    uint64_t playedFrame = 0;
  };
  // One animated object, shared by every track that names the same path.
  struct Binding {
    std::string path;
    Ref<GameObject> object;
    bool positionWritten = false, scaleWritten = false;
    Vec2 restPosition, writtenPosition;
    Vec2 restScale, writtenScale, writtenFactor;
    // This pose's contributions, gathered over the layers before writing.
    bool hasPosition = false, hasScale = false, hasAlpha = false;
    Vec2 offset, factor;
    float alpha = 1;
  };

  void Bind(size_t stateIndex);
  int FindState(std::string_view name, int layer) const;
  GameObject* Resolve(const std::string& path) const;
  void ApplyPose();
  void Write(Binding& binding);

  AnimatorData data_;
  std::vector<std::vector<size_t>> trackBindings_;  // per state, per track: binding index
  std::vector<Binding> bindings_;
  std::vector<Layer> layers_ = std::vector<Layer>(1);
};

}  // namespace engine
