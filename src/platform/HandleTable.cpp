#include "platform/HandleTable.h"

namespace engine {

HandleId HandleTable::Allocate(void* target) {
  uint32_t index;
  if (free_.empty()) {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
    // Room to free every slot, taken as slots are made: releasing then never allocates,
    // however many objects go in one frame.
    if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
  } else {
    index = free_.back();
    free_.pop_back();
  }
  slots_[index].target = target;
  return {index, slots_[index].generation};
}

void HandleTable::ReserveMore(size_t count) {
  slots_.reserve(slots_.size() + count);
  if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
}

void HandleTable::Release(HandleId id) {
  if (Resolve(id) == nullptr) return;
  Slot& slot = slots_[id.index];
  slot.target = nullptr;
  if (++slot.generation == 0) slot.generation = 1;  // 0 would match null ids
  free_.push_back(id.index);
}

}  // namespace engine
