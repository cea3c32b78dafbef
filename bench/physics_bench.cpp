// Trigger physics and Update dispatch benchmarks: the game's workload (static bases, moving
// troop packets) on our engine and on Box2D 2.4.1, plus the per-component cost of Update.
//
// Both engines get the same layout and the same motion. Each packet shuttles between the
// centres of two bases: it reaches the far base after a whole number of steps, and then its
// velocity is reversed, so the run can last any number of iterations without packets leaving
// the map. Reversals are spread evenly over the period (about N / 480 per step), and both
// engines pay for them inside the timed loop.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Vec2.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using engine::Vec2;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kMapWidth = 60.0f;
constexpr float kMapHeight = 34.0f;
constexpr int kBaseCount = 200;
constexpr float kPacketRadius = 0.1f;
// Steps for one leg between two bases. With legs of 8 to 40 units this gives 1 to 5 units/s.
constexpr int kPeriodSteps = 480;
constexpr float kMinLeg = 8.0f;
constexpr float kMaxLeg = 40.0f;
// Steps run before timing, so that the first step's pair creation is not measured.
constexpr int kWarmupSteps = 2;

constexpr int kPacketLayer = 1;
constexpr uint16 kBaseCategory = 0x0001;
constexpr uint16 kPacketCategory = 0x0002;

struct BaseSpot {
  Vec2 center;
  float radius;
};

struct PacketSpot {
  Vec2 start;
  Vec2 velocity;
};

struct Layout {
  std::vector<BaseSpot> bases;
  std::vector<PacketSpot> packets;
  // reversals[s % kPeriodSteps]: the packets to turn round once s steps have been done.
  std::vector<std::vector<uint32_t>> reversals;
};

// Deterministic for a given packet count, so every engine and every run sees the same map.
Layout MakeLayout(int packetCount) {
  Layout layout;
  std::mt19937 rng(12345);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);

  // Bases do not overlap and keep a gap, as on a real map.
  constexpr float kGap = 1.0f;
  while (static_cast<int>(layout.bases.size()) < kBaseCount) {
    float radius = 0.3f + 0.5f * unit(rng);
    float margin = radius + 0.5f;
    Vec2 center{margin + (kMapWidth - 2 * margin) * unit(rng),
                margin + (kMapHeight - 2 * margin) * unit(rng)};
    bool clear = true;
    for (const BaseSpot& other : layout.bases) {
      float minimum = radius + other.radius + kGap;
      if ((other.center - center).LengthSquared() < minimum * minimum) {
        clear = false;
        break;
      }
    }
    if (clear) layout.bases.push_back({center, radius});
  }

  layout.reversals.resize(kPeriodSteps);
  std::uniform_int_distribution<int> pickBase(0, kBaseCount - 1);
  std::uniform_int_distribution<int> pickPhase(0, kPeriodSteps - 1);
  for (int i = 0; i < packetCount; ++i) {
    Vec2 from, to;
    float leg = 0;
    do {
      from = layout.bases[pickBase(rng)].center;
      to = layout.bases[pickBase(rng)].center;
      leg = (to - from).Length();
    } while (leg < kMinLeg || leg > kMaxLeg);
    // Start part way along the leg, heading for `to`, which is reached after
    // kPeriodSteps - phase steps; from then on it turns every kPeriodSteps steps.
    int phase = pickPhase(rng);
    Vec2 velocity = (to - from) * (1.0f / (kPeriodSteps * kDt));
    Vec2 start = from + (to - from) * (static_cast<float>(phase) / kPeriodSteps);
    layout.packets.push_back({start, velocity});
    layout.reversals[(kPeriodSteps - phase) % kPeriodSteps].push_back(static_cast<uint32_t>(i));
  }
  return layout;
}

const Layout& LayoutFor(int packetCount) {
  // Built once per size, then shared by every run of both engines.
  static std::vector<std::pair<int, std::unique_ptr<Layout>>> cache;
  for (auto& [count, layout] : cache) {
    if (count == packetCount) return *layout;
  }
  cache.emplace_back(packetCount, std::make_unique<Layout>(MakeLayout(packetCount)));
  return *cache.back().second;
}

// ---- our engine -----------------------------------------------------------------------

// Stands in for the game's reaction to a packet arriving at or leaving a base.
class TriggerCounter final : public engine::ComponentOf<TriggerCounter> {
 public:
  void OnTriggerEnter2D(engine::Collider2D& /*other*/) override { ++enters; }
  void OnTriggerExit2D(engine::Collider2D* /*other*/) override { ++exits; }
  uint64_t enters = 0;
  uint64_t exits = 0;
};

class OurWorld {
 public:
  explicit OurWorld(const Layout& layout) : layout_(layout) {
    scene_.physics().SetLayersTouch(kPacketLayer, kPacketLayer, false);
    for (const BaseSpot& spot : layout.bases) {
      engine::GameObject& base = scene_.CreateObject("base");
      base.SetLocalPosition(spot.center);
      auto& collider = base.AddComponent<engine::Collider2D>();
      collider.SetCircle(spot.radius);
      base.AddComponent<TriggerCounter>();
    }
    bodies_.reserve(layout.packets.size());
    packetCounters_.reserve(layout.packets.size());
    for (const PacketSpot& spot : layout.packets) {
      engine::GameObject& packet = scene_.CreateObject("packet");
      packet.SetLocalPosition(spot.start);
      auto& body = packet.AddComponent<engine::Rigidbody2D>();
      body.SetVelocity(spot.velocity);
      auto& collider = packet.AddComponent<engine::Collider2D>();
      collider.SetCircle(kPacketRadius);
      collider.SetLayer(kPacketLayer);
      packetCounters_.push_back(&packet.AddComponent<TriggerCounter>());
      bodies_.push_back(&body);
    }
  }

  // Physics only; counts begins from the event list, as a listener would.
  void Step() {
    scene_.physics().Step(kDt);
    for (const engine::TriggerEvent& event : scene_.physics().events()) {
      if (event.begin) {
        ++begins_;
      } else {
        ++ends_;
      }
    }
    AfterStep();
  }

  // The whole frame, with trigger callbacks delivered to the components.
  void Frame() {
    scene_.Frame(kDt);
    AfterStep();
  }

  uint64_t begins() const { return begins_; }
  uint64_t ends() const { return ends_; }
  uint64_t packetEnters() const {
    uint64_t total = 0;
    for (const TriggerCounter* counter : packetCounters_) total += counter->enters;
    return total;
  }
  uint64_t packetExits() const {
    uint64_t total = 0;
    for (const TriggerCounter* counter : packetCounters_) total += counter->exits;
    return total;
  }
  engine::Scene& scene() { return scene_; }
  // How far the packet furthest from its start is; after whole periods it should be ~0.
  float MaxDrift() const {
    float drift = 0;
    for (size_t i = 0; i < bodies_.size(); ++i)
      drift = std::max(drift,
                       (bodies_[i]->gameObject().position() - layout_.packets[i].start).Length());
    return drift;
  }

 private:
  void AfterStep() {
    ++steps_;
    for (uint32_t i : layout_.reversals[steps_ % kPeriodSteps])
      bodies_[i]->SetVelocity(-bodies_[i]->velocity());
  }

  const Layout& layout_;
  engine::Scene scene_;
  std::vector<engine::Rigidbody2D*> bodies_;
  std::vector<TriggerCounter*> packetCounters_;
  uint64_t steps_ = 0;
  uint64_t begins_ = 0;
  uint64_t ends_ = 0;
};

// ---- Box2D ----------------------------------------------------------------------------

class CountingListener final : public b2ContactListener {
 public:
  void BeginContact(b2Contact* /*contact*/) override { ++begins; }
  void EndContact(b2Contact* /*contact*/) override { ++ends; }
  uint64_t begins = 0;
  uint64_t ends = 0;
};

class Box2DWorld {
 public:
  explicit Box2DWorld(const Layout& layout) : layout_(layout), world_(b2Vec2(0.0f, 0.0f)) {
    world_.SetContactListener(&listener_);
    for (const BaseSpot& spot : layout.bases) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position.Set(spot.center.x, spot.center.y);
      b2Body* body = world_.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = spot.radius;
      b2FixtureDef fixture;
      fixture.shape = &circle;
      fixture.isSensor = true;
      fixture.filter.categoryBits = kBaseCategory;
      fixture.filter.maskBits = kPacketCategory;
      body->CreateFixture(&fixture);
    }
    bodies_.reserve(layout.packets.size());
    for (const PacketSpot& spot : layout.packets) {
      // Dynamic: Box2D reports nothing between a kinematic sensor and a static one.
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.gravityScale = 0.0f;
      def.position.Set(spot.start.x, spot.start.y);
      def.linearVelocity.Set(spot.velocity.x, spot.velocity.y);
      b2Body* body = world_.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = kPacketRadius;
      b2FixtureDef fixture;
      fixture.shape = &circle;
      fixture.isSensor = true;
      fixture.filter.categoryBits = kPacketCategory;
      fixture.filter.maskBits = kBaseCategory;  // packets do not touch packets
      body->CreateFixture(&fixture);
      bodies_.push_back(body);
    }
  }

  void Step() {
    world_.Step(kDt, 8, 3);
    ++steps_;
    for (uint32_t i : layout_.reversals[steps_ % kPeriodSteps])
      bodies_[i]->SetLinearVelocity(-bodies_[i]->GetLinearVelocity());
  }

  uint64_t begins() const { return listener_.begins; }
  uint64_t ends() const { return listener_.ends; }
  float MaxDrift() const {
    float drift = 0;
    for (size_t i = 0; i < bodies_.size(); ++i) {
      b2Vec2 p = bodies_[i]->GetPosition();
      drift = std::max(drift, (Vec2{p.x, p.y} - layout_.packets[i].start).Length());
    }
    return drift;
  }
  int touchingCount() {
    int touching = 0;
    for (b2Contact* contact = world_.GetContactList(); contact != nullptr;
         contact = contact->GetNext())
      touching += contact->IsTouching() ? 1 : 0;
    return touching;
  }

 private:
  const Layout& layout_;
  CountingListener listener_;
  b2World world_;
  std::vector<b2Body*> bodies_;
  uint64_t steps_ = 0;
};

// ---- benchmarks -----------------------------------------------------------------------

void BM_OursStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  OurWorld world(LayoutFor(count));
  for (int i = 0; i < kWarmupSteps; ++i) world.Step();
  const uint64_t beginsBefore = world.begins();
  for (auto _ : state) world.Step();
  benchmark::DoNotOptimize(world.begins());
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["begins_per_step"] =
      static_cast<double>(world.begins() - beginsBefore) / static_cast<double>(state.iterations());
}

void BM_OursFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  OurWorld world(LayoutFor(count));
  for (int i = 0; i < kWarmupSteps; ++i) world.Frame();
  for (auto _ : state) world.Frame();
  benchmark::DoNotOptimize(world.packetEnters());
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_Box2DStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Box2DWorld world(LayoutFor(count));
  for (int i = 0; i < kWarmupSteps; ++i) world.Step();
  const uint64_t beginsBefore = world.begins();
  for (auto _ : state) world.Step();
  benchmark::DoNotOptimize(world.begins());
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["begins_per_step"] =
      static_cast<double>(world.begins() - beginsBefore) / static_cast<double>(state.iterations());
}

class Ticker final : public engine::ComponentOf<Ticker> {
 public:
  // A store through the object: the virtual call and the write both have to happen.
  void Update() override { ++ticks; }
  uint64_t ticks = 0;
};

constexpr int kUpdateComponents = 20000;
constexpr int kUpdateParents = 200;

void RunUpdateBenchmark(benchmark::State& state, bool hierarchy) {
  engine::Scene scene;
  std::vector<Ticker*> tickers;
  tickers.reserve(kUpdateComponents);
  if (hierarchy) {
    for (int p = 0; p < kUpdateParents; ++p) {
      engine::GameObject& parent = scene.CreateObject("parent");
      for (int c = 0; c < kUpdateComponents / kUpdateParents; ++c)
        tickers.push_back(&scene.CreateObject("child", &parent).AddComponent<Ticker>());
    }
  } else {
    for (int i = 0; i < kUpdateComponents; ++i)
      tickers.push_back(&scene.CreateObject("object").AddComponent<Ticker>());
  }
  scene.Frame(kDt);  // runs Start and builds the dispatch list
  for (auto _ : state) scene.Frame(kDt);
  uint64_t total = 0;
  for (const Ticker* ticker : tickers) total += ticker->ticks;
  benchmark::DoNotOptimize(total);
  if (total != static_cast<uint64_t>(kUpdateComponents) * (state.iterations() + 1))
    state.SkipWithError("some Update calls were missed");
  state.SetItemsProcessed(state.iterations() * kUpdateComponents);
}

void BM_UpdateFlat(benchmark::State& state) {
  RunUpdateBenchmark(state, false);
}
void BM_UpdateHierarchy(benchmark::State& state) {
  RunUpdateBenchmark(state, true);
}

BENCHMARK(BM_OursStep)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OursFrame)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box2DStep)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateFlat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateHierarchy)->Unit(benchmark::kMicrosecond);

// Both engines over the same steps, so that a gross difference in what they detect shows
// before any timing is trusted.
void SanityCheck() {
  constexpr int kCount = 5000;
  constexpr int kSteps = 2 * kPeriodSteps;
  const Layout& layout = LayoutFor(kCount);
  uint64_t ourBegins = 0, ourEnds = 0, frameEnters = 0, frameExits = 0;
  size_t ourContacts = 0;
  float ourDrift = 0;
  {
    OurWorld world(layout);
    for (int i = 0; i < kSteps; ++i) world.Step();
    ourBegins = world.begins();
    ourEnds = world.ends();
    ourContacts = world.scene().physics().contactCount();
    ourDrift = world.MaxDrift();
  }
  {
    OurWorld world(layout);
    for (int i = 0; i < kSteps; ++i) world.Frame();
    frameEnters = world.packetEnters();
    frameExits = world.packetExits();
  }
  Box2DWorld box2d(layout);
  for (int i = 0; i < kSteps; ++i) box2d.Step();
  const double difference = 100.0 *
                            (static_cast<double>(ourBegins) - static_cast<double>(box2d.begins())) /
                            static_cast<double>(box2d.begins());
  // Box2D reports a step late, so its totals trail by about one step's events.
  std::fprintf(
      stderr,
      "sanity, N=%d over %d steps: begins ours %llu (Frame callbacks %llu), box2d %llu "
      "(ours %+.2f%%); ends ours %llu (callbacks %llu), box2d %llu; touching at the end "
      "ours %zu, box2d %d; max distance from start after 2 periods ours %.4f, box2d "
      "%.4f\n",
      kCount, kSteps, static_cast<unsigned long long>(ourBegins),
      static_cast<unsigned long long>(frameEnters), static_cast<unsigned long long>(box2d.begins()),
      difference, static_cast<unsigned long long>(ourEnds),
      static_cast<unsigned long long>(frameExits), static_cast<unsigned long long>(box2d.ends()),
      ourContacts, box2d.touchingCount(), ourDrift, box2d.MaxDrift());
}

}  // namespace

int main(int argc, char** argv) {
  // --no_sanity skips the cross-check, e.g. when profiling a single benchmark.
  bool sanity = true;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no_sanity") == 0) {
      sanity = false;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (sanity) SanityCheck();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
