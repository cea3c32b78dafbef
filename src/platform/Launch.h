#pragma once

#include <future>

namespace engine {

// How work that can run beside the main thread is launched: on a thread of its own where
// there are threads; the page has one, so there it runs when its result is asked for.
inline constexpr std::launch kBesideTheMainThread =
#ifdef __EMSCRIPTEN__
    std::launch::deferred;
#else
    std::launch::async;
#endif

}  // namespace engine
