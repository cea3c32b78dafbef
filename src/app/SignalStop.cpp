#include "app/SignalStop.h"

#include <csignal>
#include <cstdio>
#include <iostream>

namespace app {

namespace {

// A handler can reach nothing but a flag like this one.
volatile std::sig_atomic_t caught = 0;

extern "C" void Catch(int signal) {
  caught = signal;
}

constexpr int kSignals[] = {SIGTERM, SIGINT};

}  // namespace

SignalStop::SignalStop() {
  for (int signal : kSignals) std::signal(signal, Catch);
}

SignalStop::~SignalStop() {
  for (int signal : kSignals) std::signal(signal, SIG_DFL);
}

bool SignalStop::Requested() {
  return caught != 0;
}

int SignalStop::Exit(int code) {
  if (caught == 0) return code;
  std::cout.flush();
  std::fflush(nullptr);
  const int signal = caught;
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  return 128 + signal;  // not reached
}

}  // namespace app
