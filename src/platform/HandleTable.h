#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Identity of a scene object or component: a slot index plus the slot's generation.
// Index 0 is never allocated, so a zero id is null.
struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const HandleId&) const = default;
};

// Slots that map live handles to their targets. Releasing a slot bumps its generation,
// so every stale handle to it resolves to null instead of to whatever reuses the slot.
class HandleTable {
 public:
  HandleTable() : slots_(1) {}

  HandleId Allocate(void* target);
  void Release(HandleId id);
  // Room for `count` more slots than there are, freeable too, made ahead of need.
  void ReserveMore(size_t count);

  void* Resolve(HandleId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.target : nullptr;
  }

  size_t LiveCount() const { return slots_.size() - 1 - free_.size(); }

 private:
  struct Slot {
    void* target = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

// The handles of the running scene, or null when there is none.
const HandleTable* ActiveHandles();

}  // namespace engine
