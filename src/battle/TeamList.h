#pragma once

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace game {

// The bases a team owns, as their scene objects, in order of acquisition. It also remembers
// whether it has ever held a base (a team's very first base arrives silently) and how many
// it has gained in all.
class TeamList {
 public:
  using Entry = engine::Ref<engine::GameObject>;

  void Add(engine::GameObject& base) {
    bases_.emplace_back(base);
    everHeld_ = true;
    ++gained_;
  }
  void Remove(const engine::GameObject& base) {
    auto it = std::find_if(bases_.begin(), bases_.end(),
                           [&](const Entry& entry) { return entry.Get() == &base; });
    if (it != bases_.end()) bases_.erase(it);
  }
  bool Contains(const engine::GameObject& base) const {
    return std::any_of(bases_.begin(), bases_.end(),
                       [&](const Entry& entry) { return entry.Get() == &base; });
  }

  // Room for `count` bases, so that captures in play allocate nothing.
  void Reserve(size_t count) { bases_.reserve(count); }

  bool hasEverHeld() const { return everHeld_; }
  int gained() const { return gained_; }
  int Count() const { return static_cast<int>(bases_.size()); }
  bool empty() const { return bases_.empty(); }
  const Entry& operator[](size_t index) const { return bases_[index]; }
  auto begin() const { return bases_.begin(); }
  auto end() const { return bases_.end(); }

  void VisitRefs(engine::RefVisitor& visit) { visit(bases_); }

 private:
  std::vector<Entry> bases_;
  bool everHeld_ = false;
  int gained_ = 0;
};

}  // namespace game
