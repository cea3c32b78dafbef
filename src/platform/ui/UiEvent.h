#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {

// Reports a listener's exception to the running scene's log; the other listeners still run.
void ReportListenerFailure(const std::string& event, const char* what);

// A list of listeners of a widget event. A listener bound to a component (target and
// method) follows that component through cloning, like any other Ref; a plain function
// is kept as it is.
template <class... Args>
class UiEvent {
 public:
  explicit UiEvent(std::string name = "event") : name_(std::move(name)) {}

  void AddListener(std::function<void(Args...)> call) {
    listeners_.push_back({nullptr, [call](Component*, Args... args) { call(args...); }, false});
  }

  template <class T>
  void AddListener(T& target, void (T::*method)(Args...)) {
    listeners_.push_back({Ref<Component>(static_cast<Component&>(target)),
                          [method](Component* component, Args... args) {
                            (static_cast<T*>(component)->*method)(args...);
                          },
                          true});
  }

  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) {
    // A copy: a listener may add or remove listeners.
    std::vector<Listener> listeners = listeners_;
    for (Listener& listener : listeners) {
      Component* target = listener.target.Get();
      if (listener.bound && target == nullptr) continue;  // its component is gone
      try {
        listener.call(target, args...);
      } catch (const std::exception& error) {
        ReportListenerFailure(name_, error.what());
      } catch (...) {
        ReportListenerFailure(name_, "unknown exception");
      }
    }
  }

  void VisitRefs(RefVisitor& visit) {
    for (Listener& listener : listeners_) visit(listener.target);
  }

 private:
  struct Listener {
    Ref<Component> target;
    std::function<void(Component*, Args...)> call;
    bool bound;
  };
  std::string name_;
  std::vector<Listener> listeners_;
};

}  // namespace engine
