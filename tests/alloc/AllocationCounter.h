#pragma once

#include <cstdint>

// Heap allocations made by the whole program so far. This program replaces the global
// operator new to count them, which is why these tests run in a program of their own.
uint64_t Allocations();

// Prints the call stack of each of the next `count` allocations to standard error, so
// that a failing test shows where its allocations come from.
void TraceAllocations(int count);

// While attributing, each allocation is also counted under the part of the game it came
// from, told by its call stack: packets and effects instantiated from their templates, the
// physics world, the game's own rules (battle, controls, computer players, the autopilot),
// a line kept in the log (text for the tests and the scenario runner), or anything else
// (the engine's frame: labels, effects, audio, drawing, the scene).
enum class AllocationArea { kInstantiation, kPhysics, kRules, kLog, kOther, kCount };
void AttributeAllocations(bool on);
uint64_t AllocationsIn(AllocationArea area);
// The innermost function of ours behind the first allocation in `area`, or "".
const char* FirstAllocationIn(AllocationArea area);
