/*
 * Runs a small world on the engine alone: six bases on fixed spots launch packets at random
 * neighbours, and a landing adds a troop to the base that was entered. RunEngineDemo builds the
 * scene, links the bases that are near enough, then steps the backend in batches and prints
 * running counts. The bases and their packets write to one Tally on RunEngineDemo's stack, which
 * therefore has to outlive the frames that are run. The result is 0 only when the scene's log has
 * no lines at the end, else 1.
 */
#include "app/EngineDemo.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace app {

using engine::Collider2D;
using engine::ComponentOf;
using engine::GameObject;
using engine::Ref;
using engine::Rigidbody2D;
using engine::Vec2;

namespace {

constexpr int kBaseLayer = 0;
constexpr int kPacketLayer = 1;

struct Tally {
  int launched = 0;
  int arrived = 0;
};

class DemoBase;

// Flies until it has left its origin, then lands on the first base it enters.
class DemoPacket : public ComponentOf<DemoPacket> {
 public:
  Ref<GameObject> origin;
  Tally* tally = nullptr;

  void OnTriggerExit2D(Collider2D*) override { armed_ = true; }
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  // False until the packet has left a trigger. It is created at the centre of its own base, so
  // without this it could land there at once.
  bool armed_ = false;
};

class DemoBase : public ComponentOf<DemoBase> {
 public:
  Ref<GameObject> packetTemplate;
  std::vector<Ref<GameObject>> targets;
  Tally* tally = nullptr;
  int troops = 50;
  float period = 0.25f;

  void VisitRefs(engine::RefVisitor& visit) override { visit(packetTemplate)(targets); }

  void Update() override {
    timer_ += scene().time().deltaTime();
    // The last troop stays at home, so a base down to 1 waits for a landing. The timer keeps
    // growing meanwhile, and the launch follows on the first update that allows it.
    if (timer_ < period || targets.empty() || troops <= 1) return;
    // Set to zero rather than lowered by the period, so the overshoot is lost: with a period of
    // 0.25 and frames of 0.1 s, a launch comes every third frame, at 0.3 s.
    timer_ = 0;
    GameObject& target = *targets[scene().random().Below(int(targets.size()))];
    GameObject& packet = scene().Instantiate(*packetTemplate, gameObject().position());
    packet.SetActive(true);
    auto& flight = *packet.GetComponent<DemoPacket>();
    flight.origin = gameObject();
    flight.tally = tally;
    // The velocity is the whole offset to the target, so the flight to its centre takes one second
    // whatever the distance: 5 units away means 5 units per second.
    packet.GetComponent<Rigidbody2D>()->SetVelocity(target.position() - gameObject().position());
    --troops;
    ++tally->launched;
  }

 private:
  float timer_ = 0;
};

void DemoPacket::OnTriggerEnter2D(Collider2D& other) {
  if (!armed_) return;
  auto* base = other.gameObject().GetComponent<DemoBase>();
  if (base == nullptr) return;
  ++base->troops;
  ++tally->arrived;
  scene().Destroy(gameObject());
}

}  // namespace

int RunEngineDemo(const Options& options) {
  engine::Scene scene;
  scene.random().Seed(options.seed);
  if (!options.dataDir.empty()) scene.storage().SetDataDirectory(options.dataDir);
  if (!options.language.empty()) scene.locale().SetLanguage(options.language);
  // Packets pass through one another, so crossing flights cause no triggers between them.
  scene.physics().SetLayersTouch(kPacketLayer, kPacketLayer, false);
  Tally tally;

  GameObject& packetTemplate = scene.CreateObject("Packet");
  // The template stays switched off so that it does not take part itself; Update switches each
  // copy on.
  packetTemplate.SetActive(false);
  packetTemplate.SetTag("Trop");
  packetTemplate.AddComponent<DemoPacket>();
  packetTemplate.AddComponent<Rigidbody2D>();
  auto& packetShape = packetTemplate.AddComponent<Collider2D>();
  packetShape.SetCircle(0.1f);
  packetShape.SetLayer(kPacketLayer);

  const Vec2 spots[] = {{-6, 0}, {-2, 3}, {-2, -3}, {2, 3}, {2, -3}, {6, 0}};
  std::vector<GameObject*> bases;
  GameObject& map = scene.CreateObject("Map");
  for (size_t i = 0; i < std::size(spots); ++i) {
    std::string name = "B";  // appended, not concatenated: GCC 12 warns falsely otherwise
    name += std::to_string(i + 1);
    GameObject& base = scene.CreateObject(std::move(name), &map);
    base.SetTag("pentagonos");
    base.SetLocalPosition(spots[i]);
    base.AddComponent<Collider2D>().SetCircle(0.8f);
    auto& logic = base.AddComponent<DemoBase>();
    logic.packetTemplate = packetTemplate;
    logic.tally = &tally;
    // From 0.2 s for B1 to 0.45 s for B6, so the bases do not launch in step.
    logic.period = 0.2f + 0.05f * static_cast<float>(i);
    bases.push_back(&base);
  }
  // A second pass, since every base must exist and be placed before distances mean anything. B1 at
  // (-6, 0) reaches B2 and B3, both 5 away, but not B4, about 8.5 away.
  for (GameObject* base : bases) {
    for (GameObject* other : bases) {
      if (other != base && engine::Distance(other->position(), base->position()) < 5.5f)
        base->GetComponent<DemoBase>()->targets.emplace_back(other);
    }
  }

  engine::HeadlessBackend backend(scene, 1.0f / options.fps);
  std::printf("engine demo: %zu bases, %llu frames at %g fps, seed %u, language %s\n", bases.size(),
              static_cast<unsigned long long>(options.frames), options.fps, options.seed,
              scene.locale().systemLanguage().c_str());
  const uint64_t framesPerReport = std::max<uint64_t>(1, static_cast<uint64_t>(options.fps));
  for (uint64_t done = 0; done < options.frames;) {
    // The last batch is cut to end exactly at the requested count: 150 frames in batches of 60 run
    // as 60, 60 and 30.
    uint64_t batch = std::min(framesPerReport, options.frames - done);
    backend.RunFrames(batch);
    done += batch;
    std::printf("t=%6.2fs  launched %5d  landed %5d  in flight %4zu  contacts %zu\n",
                scene.time().time(), tally.launched, tally.arrived,
                scene.FindGameObjectsWithTag("Trop").size(), scene.physics().contactCount());
  }
  std::printf("troops:");
  for (GameObject* base : bases)
    std::printf(" %s=%d", base->name().c_str(), base->GetComponent<DemoBase>()->troops);
  std::printf("\nerrors logged: %zu\n", scene.log().lines().size());
  return scene.log().lines().empty() ? 0 : 1;
}

}  // namespace app
