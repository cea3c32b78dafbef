// A whole autoplayed level at every frame time a phone may give, up to the engine's cap: no
// packet ever leaves the map, and every troop sent arrives, is still on its way, or is
// cleared with the match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "battle/Base.h"
#include "battle/Tropas.h"
#include "content/Art.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

struct Books {
  int64_t sent = 0;
  int64_t arrived = 0;
  int64_t cleared = 0;  // destroyed without reaching a base: only when the level goes
};

// Rides on every packet: a packet arrives at the first base it touches once it has left
// the one it came from.
class PacketLedger final : public engine::ComponentOf<PacketLedger> {
 public:
  explicit PacketLedger(Books* books) : books_(books) {}

  // A packet may touch a base, or be cleared, before its first frame.
  void Start() override { Open(); }
  void OnTriggerExit2D(engine::Collider2D*) override {
    Open();
    armed_ = true;
  }
  void OnTriggerEnter2D(engine::Collider2D& other) override {
    Open();
    if (!armed_ || arrived_ || other.gameObject().GetComponent<game::Base>() == nullptr) return;
    arrived_ = true;
    books_->arrived += Valor();
  }
  void OnDestroy() override {
    Open();
    if (!arrived_) books_->cleared += Valor();
  }
  // Counts the packet as sent, once.
  void Open() {
    if (!opened_) books_->sent += Valor();
    opened_ = true;
  }

 private:
  int32_t Valor() { return gameObject().GetComponent<game::Tropas>()->Valor(); }

  Books* books_;
  bool opened_ = false;
  bool armed_ = false;
  bool arrived_ = false;
};

struct MapBox {
  engine::Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};

  void Add(engine::Vec2 point, float margin) {
    min = {std::min(min.x, point.x - margin), std::min(min.y, point.y - margin)};
    max = {std::max(max.x, point.x + margin), std::max(max.y, point.y + margin)};
  }
  bool Holds(engine::Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

std::vector<engine::GameObject*> Packets(engine::Scene& scene) {
  std::vector<engine::GameObject*> packets = scene.FindGameObjectsWithTag("Trop");
  std::erase_if(packets,
                [](engine::GameObject* p) { return p->GetComponent<game::Tropas>() == nullptr; });
  return packets;
}

}  // namespace

TEST(FrameTime, EveryPacketLandsOnTheMapAndTheBooksBalanceAtEveryFrameTime) {
  const content::Art art = content::MakeArt();
  for (float dt : {1.0f / 60, 1.0f / 30, 0.1f, 0.2f, 1.0f / 3}) {
    app::Scenario scenario;
    scenario.file = "frame-time.json";
    scenario.start = "Mundial";
    scenario.seed = 3;
    scenario.dt = dt;
    scenario.frames = static_cast<int64_t>(std::lround(4 * 60 / dt));
    scenario.autoplay = true;
    scenario.stopAtEnd = true;
    scenario.summary = true;

    Books books;
    MapBox map;
    bool ledgersOn = false;
    int64_t offMapFrame = -1;
    size_t offMap = 0;
    int64_t inFlight = 0;
    Books atTheEnd;  // as the last frame left them: the scene's teardown clears the rest
    auto check = [&](engine::Scene& scene, int64_t frame) {
      if (!ledgersOn) {
        // Before the first launch: the clock stands still through the opening.
        std::set<engine::GameObject*> templates;
        for (engine::GameObject* object : scene.FindGameObjectsWithTag("pentagonos")) {
          auto& base = *object->GetComponent<game::Base>();
          map.Add(object->position(), object->localScale().x / 2);
          if (base.Tropa) templates.insert(&base.Tropa->gameObject());
        }
        ASSERT_FALSE(templates.empty());
        ASSERT_TRUE(Packets(scene).empty()) << "a packet left before the books opened";
        for (engine::GameObject* packet : templates) packet->AddComponent<PacketLedger>(&books);
        ledgersOn = true;
      }
      const std::vector<engine::GameObject*> packets = Packets(scene);
      inFlight = 0;
      for (engine::GameObject* packet : packets) {
        packet->GetComponent<PacketLedger>()->Open();
        inFlight += packet->GetComponent<game::Tropas>()->Valor();
        if (map.Holds(packet->position())) continue;
        ++offMap;
        if (offMapFrame < 0) offMapFrame = frame;
      }
      atTheEnd = books;
    };
    std::ostringstream out;
    std::string error;
    ASSERT_EQ(app::RunScenario(scenario, out, error, check, &art), 0) << error;
    const std::string context = "dt " + std::to_string(dt) + ": " + out.str();
    EXPECT_EQ(offMap, 0u) << context << "first off the map after frame " << offMapFrame;
    EXPECT_GT(atTheEnd.sent, 0) << context;
    EXPECT_EQ(atTheEnd.sent, atTheEnd.arrived + inFlight + atTheEnd.cleared) << context;
    const nlohmann::json result = nlohmann::json::parse(out.str());
    if (result["result"] == "timeout") {
      EXPECT_EQ(atTheEnd.cleared, 0) << context << "packets went while the match was on";
    }
  }
}
