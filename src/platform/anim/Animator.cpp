/*
 * Turns keyframed states into position, scale and alpha on scene objects. AddState validates a
 * state and maps its tracks to bindings shared by path. Play selects a layer's state, resolves its
 * bindings and poses at once, while Update advances the layers and poses again. ApplyPose first
 * gathers all layers into the bindings, then Write puts each result on its object. Layers hold
 * indices into data_.states and trackBindings_, which must stay parallel, so AddState appends to
 * both.
 */
#include "platform/anim/Animator.h"

#include <cmath>
#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Color.h"

namespace engine {

// Goes through AddState and SetDefaultState instead of copying the data, so that layers and
// bindings are built and bad data throws. States come first because a default must name a state
// that already exists.
Animator::Animator(AnimatorData data) {
  data_.timeMode = data.timeMode;
  for (AnimationState& state : data.states) AddState(std::move(state));
  for (size_t layer = 0; layer < data.defaultStates.size(); ++layer) {
    if (!data.defaultStates[layer].empty())
      SetDefaultState(static_cast<int>(layer), std::move(data.defaultStates[layer]));
  }
}

// The written flags and values are copied along with the rest poses, so a clone whose target
// already shows an animated pose does not mistake that pose for its rest. Only the number of
// layers is taken over; each one starts idle.
Animator::Animator(const Animator& other)
    : ComponentOf(other),
      data_(other.data_),
      trackBindings_(other.trackBindings_),
      bindings_(other.bindings_),
      layers_(other.layers_.size()) {}

Animator& Animator::operator=(const Animator& other) {
  if (this == &other) return *this;
  ComponentOf::operator=(other);
  data_ = other.data_;
  trackBindings_ = other.trackBindings_;
  bindings_ = other.bindings_;
  // The old state indices mean nothing in the copied data, so every layer goes back to idle.
  layers_.assign(other.layers_.size(), Layer{});
  return *this;
}

void Animator::AddState(AnimationState state) {
  Validate(state);
  if (FindState(state.name, state.layer) >= 0)
    throw std::invalid_argument("animation state \"" + state.name + "\": layer " +
                                std::to_string(state.layer) + " already has a state of that name");
  // Tracks with equal targets share one binding. On an animator without bindings, tracks for
  // "Body", "" and "Body" give the indices 0, 1, 0.
  std::vector<size_t> bindingOfTrack;
  for (const AnimationTrack& track : state.tracks) {
    size_t index = 0;
    while (index < bindings_.size() && bindings_[index].path != track.target) ++index;
    if (index == bindings_.size()) {
      bindings_.emplace_back();
      bindings_.back().path = track.target;
    }
    bindingOfTrack.push_back(index);
  }
  // Layers grow to the highest one used: a state in layer 2 on a one-layer animator makes three,
  // and layer 1 may stay without states.
  if (state.layer >= layerCount()) layers_.resize(state.layer + 1);
  data_.states.push_back(std::move(state));
  trackBindings_.push_back(std::move(bindingOfTrack));
}

void Animator::SetDefaultState(int layer, std::string name) {
  if (layer < 0 || layer >= layerCount())
    throw std::invalid_argument("default state \"" + name + "\": the animator has no layer " +
                                std::to_string(layer));
  if (!name.empty() && FindState(name, layer) < 0)
    throw std::invalid_argument("default state \"" + name + "\": no such state in layer " +
                                std::to_string(layer));
  // This list grows only as far as needed and may be shorter than layers_, which is why OnEnable
  // loops over its size and not over the layer count.
  if (data_.defaultStates.size() <= static_cast<size_t>(layer))
    data_.defaultStates.resize(layer + 1);
  data_.defaultStates[layer] = std::move(name);
}

bool Animator::HasState(std::string_view name, int layer) const {
  return FindState(name, layer) >= 0;
}

// Any negative layer matches all layers. When several layers hold the name, the state added first
// wins.
int Animator::FindState(std::string_view name, int layer) const {
  for (size_t i = 0; i < data_.states.size(); ++i) {
    const AnimationState& state = data_.states[i];
    if (state.name == name && (layer < 0 || state.layer == layer)) return static_cast<int>(i);
  }
  return -1;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  // Values below -1 are stopped here, because FindState would treat them like -1 and search every
  // layer.
  int index = layer >= -1 ? FindState(stateName, layer) : -1;
  if (index < 0) {
    std::string where = layer != -1 ? " in layer " + std::to_string(layer) : "";
    scene().log().Write("Animator on \"" + gameObject().name() + "\": no state \"" +
                        std::string(stateName) + "\"" + where);
    return;
  }
  const AnimationState& state = data_.states[index];
  // The negated comparison catches NaN as well as negative values; the second test catches
  // infinity.
  if (!(normalizedTime > 0) || !std::isfinite(normalizedTime)) normalizedTime = 0;
  Layer& target = layers_[state.layer];
  target.state = index;
  // Values above 1 are kept. Starting a 2 s state at 2.5 gives 5 s elapsed, which a looping state
  // shows at 1 s and a non-looping one at its end.
  target.elapsed = static_cast<double>(normalizedTime) * state.length;
  target.playedFrame = scene().time().frameCount();
  // Binding must come before the pose, since Write skips a binding that has no object.
  Bind(index);
  ApplyPose();
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount())
    throw std::out_of_range("the animator on \"" + gameObject().name() + "\" has no layer " +
                            std::to_string(layer));
  const Layer& current = layers_[layer];
  if (current.state < 0) return {};
  const AnimationState& state = data_.states[current.state];
  return {state.name, state.length, static_cast<float>(current.elapsed / state.length), state.loop};
}

void Animator::OnEnable() {
  for (size_t layer = 0; layer < data_.defaultStates.size(); ++layer) {
    if (!data_.defaultStates[layer].empty())
      Play(data_.defaultStates[layer], static_cast<int>(layer), 0);
  }
}

void Animator::Update() {
  const Time& time = scene().time();
  double delta = FrameDelta(time, data_.timeMode);
  for (Layer& layer : layers_) {
    // A state played during this frame starts counting with the next one.
    if (layer.state >= 0 && layer.playedFrame != time.frameCount()) layer.elapsed += delta;
  }
  ApplyPose();
}

void Animator::VisitRefs(RefVisitor& visit) {
  for (Binding& binding : bindings_) visit(binding.object);
}

// Descends one name per step: "Body/Icon" finds "Body", then "Icon" below it. An empty path never
// enters the loop and yields the animator's own object; a missing child ends the walk with null.
GameObject* Animator::Resolve(const std::string& path) const {
  GameObject* object = &gameObject();
  size_t begin = 0;
  while (object != nullptr && begin < path.size()) {
    size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    object = object->FindChild(std::string_view(path).substr(begin, end - begin));
    begin = end + 1;
  }
  return object;
}

void Animator::Bind(size_t stateIndex) {
  for (size_t bindingIndex : trackBindings_[stateIndex]) {
    Binding& binding = bindings_[bindingIndex];
    // A binding that still has its object is not looked up again, even if the hierarchy has
    // changed since. One without an object is retried on each Play that uses it.
    if (binding.object) continue;
    binding.object = Resolve(binding.path);
    // A new object (the old one was destroyed) has a rest pose of its own.
    binding.positionWritten = binding.scaleWritten = false;
    if (!binding.object)
      scene().log().Write("Animator on \"" + gameObject().name() + "\": state \"" +
                          data_.states[stateIndex].name + "\" animates \"" + binding.path +
                          "\", which is not there");
  }
}

// Combines the layers in the bindings before touching any object. Offsets (1, 0) and (0, 2) from
// two layers add up to (1, 2), and scale factors 2 and 3 on an axis multiply to 6.
void Animator::ApplyPose() {
  // Starts from the neutral values for adding and multiplying. Alpha needs no reset, as it is read
  // only when hasAlpha is set again.
  for (Binding& binding : bindings_) {
    binding.hasPosition = binding.hasScale = binding.hasAlpha = false;
    binding.offset = {0, 0};
    binding.factor = {1, 1};
  }
  bool any = false;
  for (const Layer& layer : layers_) {
    if (layer.state < 0) continue;
    any = true;
    const AnimationState& state = data_.states[layer.state];
    // An elapsed time equal to the length wraps to 0 in a looping state, while a non-looping one
    // holds its final pose there.
    double local = state.loop ? std::fmod(layer.elapsed, static_cast<double>(state.length))
                              : std::min(layer.elapsed, static_cast<double>(state.length));
    float at = static_cast<float>(local);
    const std::vector<size_t>& bindingOfTrack = trackBindings_[layer.state];
    for (size_t i = 0; i < state.tracks.size(); ++i) {
      const AnimationTrack& track = state.tracks[i];
      Binding& binding = bindings_[bindingOfTrack[i]];
      if (!track.position.empty()) {
        binding.offset += Sample(track.position, at);
        binding.hasPosition = true;
      }
      if (!track.scale.empty()) {
        Vec2 factor = Sample(track.scale, at);
        binding.factor = {binding.factor.x * factor.x, binding.factor.y * factor.y};
        binding.hasScale = true;
      }
      if (!track.alpha.empty()) {
        binding.alpha = Sample(track.alpha, at);
        binding.hasAlpha = true;
      }
    }
  }
  if (!any) return;
  for (Binding& binding : bindings_) Write(binding);
}

namespace {

// The rest value that `factor` turns into `current`; a zero factor hides it, so the
// current value stands in.
float RestFor(float current, float factor) {
  return factor != 0 ? current / factor : current;
}

}  // namespace

// Compares the target's current value with the one written last to tell an outside change from the
// animator's own output. The written value must therefore be stored with each write, or the next
// pose would be taken for a move of the rest.
void Animator::Write(Binding& binding) {
  GameObject* object = binding.object.Get();
  if (object == nullptr) return;
  if (binding.hasPosition) {
    Vec2 current = object->localPosition();
    if (!binding.positionWritten) {
      binding.restPosition = current;
    } else if (current != binding.writtenPosition) {
      // With rest 5 and offset 2 the last write was 7. If the target is now at 10, the rest moves
      // by 3 to 8.
      binding.restPosition += current - binding.writtenPosition;
    }
    // Always from the rest, never from the last pose, so that nothing drifts.
    binding.writtenPosition = binding.restPosition + binding.offset;
    binding.positionWritten = true;
    object->SetLocalPosition(binding.writtenPosition);
  }
  if (binding.hasScale) {
    Vec2 current = object->localScale();
    if (!binding.scaleWritten) {
      binding.restScale = current;
    } else if (current != binding.writtenScale) {
      // Divides by the factor of the last write, because binding.factor already holds the new
      // pose. Rest 2 with factor 3 wrote 6; an outside change to 9 makes the rest 3.
      binding.restScale = {RestFor(current.x, binding.writtenFactor.x),
                           RestFor(current.y, binding.writtenFactor.y)};
    }
    binding.writtenFactor = binding.factor;
    binding.writtenScale = {binding.restScale.x * binding.factor.x,
                            binding.restScale.y * binding.factor.y};
    binding.scaleWritten = true;
    object->SetLocalScale(binding.writtenScale);
  }
  // Alpha has no rest value. Each write sets it outright, so the last one remains when no layer
  // animates it any more.
  if (binding.hasAlpha) {
    for (size_t i = 0; i < object->componentCount(); ++i) {
      if (auto* tinted = dynamic_cast<Tinted*>(&object->component(i)))
        tinted->SetColor(tinted->color().WithAlpha(binding.alpha));
    }
  }
}

}  // namespace engine
