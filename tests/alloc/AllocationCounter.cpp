#include "alloc/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
// Test-only: operator new has nowhere else to count.
std::atomic<uint64_t> g_allocations{0};
std::atomic<int> g_traced{0};
std::atomic<bool> g_attributing{false};
constexpr size_t kAreas = size_t(AllocationArea::kCount);
std::array<std::atomic<uint64_t>, kAreas> g_byArea{};
std::array<char[160], kAreas> g_firstIn{};

// Whether a mangled name is of a function in namespace `space` ("4game" for game::):
// _ZN, a const or volatile mark, then the namespace.
bool In(const char* name, const char* space) {
  if (std::strncmp(name, "_ZN", 3) != 0) return false;
  name += 3;
  while (*name == 'K' || *name == 'V') ++name;
  return std::strncmp(name, space, std::strlen(space)) == 0;
}

bool Ours(const char* name) {
  return In(name, "6engine") || In(name, "4game") || In(name, "7content") || In(name, "3app");
}

void Attribute(void* const* frames, int depth) {
  const char* innermost = nullptr;
  bool instantiated = false;
  bool logged = false;
  for (int i = 0; i < depth; ++i) {
    Dl_info info{};
    if (dladdr(frames[i], &info) == 0 || info.dli_sname == nullptr) continue;
    const char* name = info.dli_sname;
    if (std::strstr(name, "5Scene11Instantiate") != nullptr) instantiated = true;
    // A log line is counted apart, under the code that writes it.
    bool log = std::strncmp(name, "_ZN6engine3Log5Write", 20) == 0;
    logged = logged || log;
    if (innermost == nullptr && Ours(name) && !log) innermost = name;
  }
  AllocationArea area = AllocationArea::kOther;
  if (logged) {
    area = AllocationArea::kLog;
  } else if (instantiated) {
    area = AllocationArea::kInstantiation;
  } else if (innermost != nullptr && std::strstr(innermost, "12PhysicsWorld") != nullptr) {
    area = AllocationArea::kPhysics;
  } else if (innermost != nullptr && (In(innermost, "4game") || In(innermost, "3app"))) {
    area = AllocationArea::kRules;
  }
  size_t slot = size_t(area);
  if (g_byArea[slot].fetch_add(1, std::memory_order_relaxed) == 0 && innermost != nullptr) {
    std::strncpy(g_firstIn[slot], innermost, sizeof g_firstIn[slot] - 1);
  }
}

void Count() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_attributing.load(std::memory_order_relaxed)) {
    void* frames[48];
    Attribute(frames, backtrace(frames, 48));
  }
  if (g_traced.load(std::memory_order_relaxed) <= 0) return;
  g_traced.fetch_sub(1, std::memory_order_relaxed);
  // Neither call allocates once backtrace has been called once (TraceAllocations does).
  void* frames[32];
  int depth = backtrace(frames, 32);
  static const char kRule[] = "--- an allocation:\n";
  (void)!write(STDERR_FILENO, kRule, sizeof kRule - 1);
  backtrace_symbols_fd(frames, depth, STDERR_FILENO);
}
}  // namespace

uint64_t Allocations() {
  return g_allocations.load(std::memory_order_relaxed);
}

void AttributeAllocations(bool on) {
  void* warm[1];
  backtrace(warm, 1);
  g_attributing.store(on, std::memory_order_relaxed);
}

uint64_t AllocationsIn(AllocationArea area) {
  return g_byArea[size_t(area)].load(std::memory_order_relaxed);
}

const char* FirstAllocationIn(AllocationArea area) {
  return g_firstIn[size_t(area)];
}

void TraceAllocations(int count) {
  void* warm[1];
  backtrace(warm, 1);  // loads the unwinder, which allocates, before any trace is wanted
  g_traced.store(count, std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
  Count();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// The library's temporary buffers (stable_sort) come from the nothrow form and go back
// through the plain delete below, so both forms must be ours.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(size == 0 ? 1 : size);
}
// GCC sees new-then-free once these are inlined; here that pairing is the point.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
#pragma GCC diagnostic pop
