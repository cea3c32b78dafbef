#pragma once

#include <cstdint>

// Heap allocations made by the whole program so far. This program replaces the global
// operator new to count them, which is why these tests run in a program of their own.
uint64_t Allocations();
