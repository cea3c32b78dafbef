#pragma once

namespace app {

// SIGTERM and SIGINT while a headless run plays: the run stops between two frames, so that
// it ends as runs end (its scratch folder removed), and the process then dies of the
// signal as it would have.
class SignalStop {
 public:
  SignalStop();  // catches both from now on
  ~SignalStop();
  SignalStop(const SignalStop&) = delete;
  SignalStop& operator=(const SignalStop&) = delete;

  // Whether one came: a run checks it before each frame.
  static bool Requested();
  // `code`, or, when a signal came, the signal's own end (the output flushed first).
  int Exit(int code);
};

}  // namespace app
