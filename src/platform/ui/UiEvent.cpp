/*
 * Writes a listener's failure to the current scene's log; without a scene it is dropped.
 */
#include "platform/ui/UiEvent.h"

#include "platform/Scene.h"

namespace engine {

void ReportListenerFailure(const std::string& event, const char* what) {
  if (Scene* scene = Scene::Current())
    scene->log().Write("Error in " + event + " listener: " + what);
}

}  // namespace engine
