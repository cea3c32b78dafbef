#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

// One interstitial advert of the advertising network; the zero handle is no advert.
struct AdHandle {
  uint32_t id = 0;

  explicit operator bool() const { return id != 0; }
  friend bool operator==(AdHandle, AdHandle) = default;
};

// What a load asks the network for. The default one asks for any advert: no keywords, no
// targeting, no extras.
struct AdRequest {};

// A mobile advertising network, as the game uses it: full-screen interstitials created for
// an ad unit, loaded in the background and shown on demand. A real SDK fits behind it; on
// our machines there is none, so the scene records the calls and the window shows a house
// card of its own.
class Ads {
 public:
  Ads() = default;
  Ads(const Ads&) = default;
  Ads& operator=(const Ads&) = delete;
  virtual ~Ads() = default;

  // The network is ready for the requests made afterwards.
  virtual void Initialise(std::string_view applicationId) = 0;
  // A new advert bound to the unit, not loaded yet.
  virtual AdHandle CreateInterstitial(std::string_view unitId) = 0;
  virtual AdRequest BuildRequest() { return {}; }
  // Loading goes on in the background; onLoaded tells when the advert is ready.
  virtual void Load(AdHandle advert, const AdRequest& request) = 0;
  // Shows the advert if it is ready, else nothing.
  virtual void Show(AdHandle advert) = 0;
  // Releases the handle; an advert already on screen stays until it is closed.
  virtual void Destroy(AdHandle advert) = 0;

  // Raised by the network on the main thread: an advert is ready; a shown one has gone.
  std::function<void(AdHandle)> onLoaded;
  std::function<void(AdHandle)> onClosed;
};

}  // namespace engine
