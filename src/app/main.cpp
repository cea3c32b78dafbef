// conquista: the command line. Until the desktop window exists, it runs a headless demo
// of the engine: bases as static triggers, packets flying between them.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "app/EngineDemo.h"

namespace {

void PrintUsage() {
  std::puts(
      "usage: conquista [--headless] [--frames N] [--fps F] [--seed S]\n"
      "  --frames N  frames to run (default 600)\n"
      "  --fps F     frames per second of the fixed clock (default 60)\n"
      "  --seed S    random seed (default 1)");
}

template <class T>
bool ParseValue(std::string_view flag, const char* text, T& out) {
  std::string_view view(text);
  auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), out);
  if (error != std::errc() || end != view.data() + view.size()) {
    std::fprintf(stderr, "conquista: %.*s expects a number, got \"%s\"\n", int(flag.size()),
                 flag.data(), text);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  app::DemoOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg(argv[i]);
    auto needValue = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "conquista: %s needs a value\n", argv[i]);
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      PrintUsage();
      return 0;
    } else if (arg == "--headless") {
      // The only mode for now.
    } else if (arg == "--frames" || arg == "--fps" || arg == "--seed") {
      const char* value = needValue();
      if (value == nullptr) return 2;
      bool ok = arg == "--frames" ? ParseValue(arg, value, options.frames)
                : arg == "--fps"  ? ParseValue(arg, value, options.fps)
                                  : ParseValue(arg, value, options.seed);
      if (!ok) return 2;
    } else {
      std::fprintf(stderr, "conquista: unknown option \"%s\" (try --help)\n", argv[i]);
      return 2;
    }
  }
  if (!(options.fps >= 1 && options.fps <= 1000)) {
    std::fprintf(stderr, "conquista: --fps must be between 1 and 1000, got %g\n", options.fps);
    return 2;
  }
  return app::RunEngineDemo(options);
}
