#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct Art;

// The window's advertising network, the house interstitial: a root "HouseInterstitial"
// holding the hidden full-screen card "AdCard" (a shade that takes every touch, a card with
// one ability tip at a time in the current language, and the close button "btnCloseAd").
// Build it before the run, so that the adverts' manager finds it plugged in.
engine::GameObject& BuildHouseInterstitial(engine::Scene& scene, const Art& art);

}  // namespace content
