// Trigger contacts, sweeps, layers and queries.
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

using engine::Collider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Scene;
using engine::Vec2;
using Journal = std::vector<std::string>;
using ::testing::ElementsAre;

namespace {

// Steps small scenes of circles and polygons by hand and compares the trigger events their objects
// hear. Record makes an object write its events to a shared journal as "listener.Enter(other)", so
// one contact between two recorded objects gives two lines, and the order of the lines is the
// order of delivery. StaticCircle makes a collider without a body, Mover adds a Rigidbody2D with a
// velocity, and Triggers keeps just the Enter and Exit lines. Many tests run a first frame to
// settle the starting contacts and clear the journal before the change under test.
GameObject& StaticCircle(Scene& scene, const std::string& name, Vec2 at, float radius,
                         Journal* journal = nullptr, int layer = 0) {
  GameObject& object = scene.CreateObject(name);
  object.SetLocalPosition(at);
  auto& collider = object.AddComponent<Collider2D>();
  collider.SetCircle(radius);
  collider.SetLayer(layer);
  if (journal != nullptr) Record(object, *journal);
  return object;
}

// Builds on StaticCircle, so a mover differs from a static circle only by its body. A velocity of
// zero gives a body at rest, which still takes part in contacts.
GameObject& Mover(Scene& scene, const std::string& name, Vec2 at, Vec2 velocity, float radius,
                  Journal* journal = nullptr, int layer = 0) {
  GameObject& object = StaticCircle(scene, name, at, radius, journal, layer);
  object.AddComponent<Rigidbody2D>().SetVelocity(velocity);
  return object;
}

// Works on the text of the lines, so an object whose name contains Enter or Exit would let its
// other lines through as well.
Journal Triggers(const Journal& journal) {
  Journal kept;
  for (const std::string& line : journal) {
    if (line.find("Enter") != std::string::npos || line.find("Exit") != std::string::npos)
      kept.push_back(line);
  }
  return kept;
}

}  // namespace

TEST(Physics, BodyCrossingATriggerGetsOneBeginAndOneEndOnBothSides) {
  Journal journal;
  Scene scene;
  StaticCircle(scene, "base", {0, 0}, 0.45f, &journal);
  GameObject& packet = Mover(scene, "packet", {-2, 0}, {1, 0}, 0.1f, &journal);
  std::vector<size_t> beginFrames;
  for (int frame = 0; frame < 40; ++frame) {
    // Comparing the count before and after a frame notes the frame of the exit as well as that of
    // the entry; both lines of a contact fall in one frame and are noted once.
    size_t before = Triggers(journal).size();
    scene.Frame(0.1f);
    if (Triggers(journal).size() != before) beginFrames.push_back(size_t(frame));
  }
  EXPECT_THAT(Triggers(journal), ElementsAre("packet.Enter(base)", "base.Enter(packet)",
                                             "packet.Exit(base)", "base.Exit(packet)"));
  // Touching while |x| <= 0.55: from x = -0.5 (frame 14) to 0.5; out at 0.6 (frame 25).
  EXPECT_THAT(beginFrames, ElementsAre(14u, 25u));
  // Forty frames of 0.1 s at speed 1 carry the packet 4 units, from -2 to 2: touching a trigger
  // does not slow or stop it.
  EXPECT_NEAR(packet.position().x, 2, 1e-4);
}

TEST(Physics, FastBodyNeverTunnelsThroughASmallTrigger) {
  // Every phase of a 2-unit step against a 0.3 trigger, straight and grazing.
  for (float offset : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 1.99f}) {
    // The two circles reach 0.3 + 0.1 = 0.4. At 0.39 to the side the path touches for only about
    // 0.18 units, 0.089 either way of the centre, against a step of 2, so testing just the end
    // positions would miss it.
    for (float lateral : {0.0f, 0.39f}) {
      Journal journal;
      Scene scene;
      StaticCircle(scene, "base", {0, lateral}, 0.3f, &journal);
      Mover(scene, "packet", {-10 + offset, 0}, {120, 0}, 0.1f, &journal);  // 2 per frame
      // Twelve steps of 2 take the packet from about -10 to about 14, well past the trigger, so
      // the exit is due as well as the entry.
      for (int frame = 0; frame < 12; ++frame) scene.Frame(1.0f / 60);
      EXPECT_THAT(Triggers(journal), ElementsAre("packet.Enter(base)", "base.Enter(packet)",
                                                 "packet.Exit(base)", "base.Exit(packet)"))
          << "offset " << offset << " lateral " << lateral;
    }
  }
}

TEST(Physics, LeavingOneTriggerAndEnteringAnotherInOneStepDeliversTheExitFirst) {
  Journal journal;
  Scene scene;
  StaticCircle(scene, "to", {1.0f, 0}, 0.4f, &journal);  // created first: lower ids
  StaticCircle(scene, "from", {0, 0}, 0.4f, &journal);
  GameObject& packet = Mover(scene, "packet", {0, 0}, {0, 0}, 0.1f, &journal);
  scene.Frame(0.1f);
  // Drops the entry into "from", which the packet overlaps from the start, so that only the events
  // of the long step remain.
  journal.clear();
  // Both contacts change at the same place, x = 0.5, since "from" reaches 0 + 0.5 and "to" reaches
  // 1 - 0.5. The time along the path does not settle the order, and neither may the lower id of
  // "to": the exit has to come first.
  packet.GetComponent<Rigidbody2D>()->SetVelocity({6, 0});
  scene.Frame(0.1f);  // 0 -> 0.6: out of "from" (reach 0.5), into "to" (from 0.5 on)
  EXPECT_THAT(Triggers(journal), ElementsAre("packet.Exit(from)", "from.Exit(packet)",
                                             "packet.Enter(to)", "to.Enter(packet)"));
}

// However long the step, a body meets the triggers its path crosses in the order it
// crosses them, whatever order they were made in: a packet that leaves its base and
// passes another in one slow frame must hear the exit first.
TEST(Physics, OneLongStepMeetsEveryTriggerInTheOrderItsPathCrossesThem) {
  const Vec2 square[] = {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}};
  struct Case {
    const char* name;
    bool polygonMover, polygonTriggers;
    float from, to;
  };
  const Case cases[] = {
      {"circle into circles", false, false, 0, 3},
      {"circle into circles, backwards", false, false, 3, 0},
      {"circle into squares", false, true, 0, 3},
      {"square into circles", true, false, 3, 0},
      {"square into squares", true, true, 0, 3},
  };
  for (const Case& c : cases) {
    Journal journal;
    Scene scene;
    auto shape = [&](GameObject& object, bool polygon) {
      auto& collider = object.AddComponent<Collider2D>();
      // Polygon and circle both reach 0.3 along x, so the same positions and the same expected
      // order serve all the pairs of shapes.
      polygon ? collider.SetPolygon(square) : collider.SetCircle(0.3f);
      Record(object, journal);
    };
    // Made out of path order, so that neither creation order nor ids give the answer.
    for (const auto& [name, x] : {std::pair{"b", 1.5f}, {"c", 3.0f}, {"a", 0.0f}}) {
      GameObject& trigger = scene.CreateObject(name);
      trigger.SetLocalPosition({x, 0.1f});
      shape(trigger, c.polygonTriggers);
    }
    // The mover starts inside one trigger, crosses the second and ends inside the third.
    GameObject& mover = scene.CreateObject("m");
    mover.SetLocalPosition({c.from, 0});
    shape(mover, c.polygonMover);
    auto& body = mover.AddComponent<Rigidbody2D>();
    // Lets the mover, still at rest, enter the trigger it starts in; otherwise that Enter would
    // head the list and no Exit could follow from the move.
    scene.Frame(0.1f);
    journal.clear();
    // Ten times the distance over a frame of 0.1 s covers the whole way in a single step: from 0
    // to 3 is a velocity of 30, and 30 * 0.1 = 3.
    body.SetVelocity({(c.to - c.from) * 10, 0});
    scene.Frame(0.1f);
    Journal heard;
    // Keeps the lines the mover hears and leaves out the triggers' own, which would double the
    // list.
    for (const std::string& line : Triggers(journal))
      if (line.rfind("m.", 0) == 0) heard.push_back(line);
    const bool forwards = c.to > c.from;
    // For two circles the reach is 0.6 and the sideways offset 0.1, so a contact spans about 0.59
    // either way along x. Going forwards the mover leaves a at 0.59, enters b at 0.91, leaves it
    // at 2.09 and enters c at 2.41, all within one frame.
    EXPECT_THAT(heard, forwards ? ElementsAre("m.Exit(a)", "m.Enter(b)", "m.Exit(b)", "m.Enter(c)")
                                : ElementsAre("m.Exit(c)", "m.Enter(b)", "m.Exit(b)", "m.Enter(a)"))
        << c.name;
  }
}

// The moments of first and last touch along a move, for each pair of shapes.
TEST(Physics, TouchSpansOfEveryPairOfShapes) {
  auto circle = [](Vec2 center, float radius) {
    engine::WorldShape shape;
    shape.center = center;
    shape.radius = radius;
    return shape;
  };
  auto square = [](Vec2 center, float half) {
    engine::WorldShape shape;
    shape.center = center;
    // A shape with vertices is taken as a polygon; the circle above sets only a centre and a
    // radius. The corners are given in world coordinates, counterclockwise from the lower left.
    shape.vertexCount = 4;
    shape.vertices = {Vec2{center.x - half, center.y - half},
                      {center.x + half, center.y - half},
                      {center.x + half, center.y + half},
                      {center.x - half, center.y + half}};
    return shape;
  };
  // Every mover ends at x = 2 after a move of 4 along x.
  struct Case {
    const char* name;
    engine::WorldShape mover, other;
    float enter, exit;
  };
  // Times are fractions of the move. The first mover goes from -2 to 2 with a reach of 1, so it
  // touches from x = -1, a quarter of the way, to x = 1, three quarters. By the corner, 0.1 above
  // the edge leaves sqrt(0.25² - 0.1²) = 0.229 beyond the half width 0.5, so contact starts at (2
  // - 0.729) / 4 = 0.3177. A contact that began before the move enters at 0.
  const Case cases[] = {
      {"circles", circle({2, 0}, 0.5f), circle({0, 0}, 0.5f), 0.25f, 0.75f},
      {"circle, square, face on", circle({2, 0}, 0.25f), square({0, 0}, 0.5f), 0.3125f, 0.6875f},
      // Past the top edge, the square's grown corner decides.
      {"circle, square, by a corner", circle({2, 0.6f}, 0.25f), square({0, 0}, 0.5f), 0.31771f,
       0.68229f},
      {"square, circle", square({2, 0}, 0.5f), circle({0, 0}, 0.25f), 0.3125f, 0.6875f},
      {"squares", square({2, 0}, 0.5f), square({0, 0}, 0.25f), 0.3125f, 0.6875f},
      {"already touching at the start", circle({2, 0}, 0.5f), circle({-2.5f, 0}, 1), 0, 0.25f},
  };
  for (const Case& c : cases) {
    // The mover's shape is passed where it ends, not where it starts; the move of 4 is taken back
    // from there.
    const engine::TouchSpan span = engine::SweptTouchSpan(c.mover, {4, 0}, c.other);
    EXPECT_NEAR(span.enter, c.enter, 1e-4) << c.name;
    EXPECT_NEAR(span.exit, c.exit, 1e-4) << c.name;
  }
}

TEST(Physics, LayersThatDoNotTouchNeverMeet) {
  Journal journal;
  Scene scene;
  constexpr int kPackets = 5;
  // Turns off contacts within the packets' layer only. Layer 5 against layer 0 stays on, which is
  // what lets c meet both packets.
  scene.physics().SetLayersTouch(kPackets, kPackets, false);
  Mover(scene, "a", {-1, 0}, {1, 0}, 0.2f, &journal, kPackets);
  Mover(scene, "b", {1, 0}, {-1, 0}, 0.2f, &journal, kPackets);
  // All three movers are 1 unit from the origin at speed 1 and arrive there together after ten
  // frames, so a and b do overlap and only their layer keeps them apart.
  Mover(scene, "c", {0, -1}, {0, 1}, 0.2f, &journal, 0);
  for (int frame = 0; frame < 20; ++frame) scene.Frame(0.1f);
  Journal triggers = Triggers(journal);
  EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "a.Enter(b)"), 0);
  EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "a.Enter(c)"), 1)
      << "two moving bodies on layers that touch do meet";
  EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "c.Enter(b)"), 1);
  EXPECT_FALSE(scene.physics().LayersTouch(kPackets, kPackets));
  EXPECT_TRUE(scene.physics().LayersTouch(kPackets, 0));
}

TEST(Physics, ResizingAColliderAfterItJoinedTheWorldTakesEffect) {
  for (bool moving : {false, true}) {
    Journal journal;
    Scene scene;
    GameObject& base = scene.CreateObject("base");
    auto& collider = base.AddComponent<Collider2D>();  // joins at the default size
    // The new size must take hold whether the collider is static or has a body, so both are tried.
    if (moving) base.AddComponent<Rigidbody2D>();
    collider.SetCircle(0.8f);
    Record(base, journal);
    // The reach is 0.8 + 0.1 = 0.9, just over the passing distance of 0.85. The contact therefore
    // depends on the radius set after the collider joined.
    Mover(scene, "packet", {-3, 0.85f}, {1, 0}, 0.1f, &journal);  // passes 0.85 from the centre
    for (int frame = 0; frame < 60; ++frame) scene.Frame(0.1f);
    EXPECT_THAT(Triggers(journal),
                ::testing::UnorderedElementsAre("packet.Enter(base)", "base.Enter(packet)",
                                                "packet.Exit(base)", "base.Exit(packet)"))
        << (moving ? "moving" : "static");
  }
}

// A body that stands still far from every trigger is asked about none for as long as
// nothing changes; each of these changes brings a trigger and the body together, and it
// must hear it at once.
TEST(Physics, ARestingBodyHearsATriggerBroughtOntoIt) {
  constexpr int kBaseLayer = 3, kApartLayer = 5;
  struct Case {
    const char* name;
    Vec2 baseAt;
    // setUp runs before the quiet frames and may be empty; change runs after them and must bring
    // the two together by itself.
    std::function<void(Scene&, GameObject&base, GameObject&packet)> setUp, change;
  };
  auto collider = [](GameObject& object) { return object.GetComponent<Collider2D>(); };
  const Case cases[] = {
      {"moved",
       {3, 0},
       nullptr,
       [](Scene&, GameObject& base, GameObject&) {
         // Base and packet have radii 0.5 and 0.1, so they touch within 0.6: at 3 they are apart,
         // at 0.5 they meet.
         base.SetLocalPosition({0.5f, 0});
       }},
      {"grown",
       {3, 0},
       nullptr,
       [&](Scene&, GameObject& base, GameObject&) { collider(base)->SetCircle(3); }},
      {"enabled",
       {0.5f, 0},
       [&](Scene&, GameObject& base, GameObject&) { collider(base)->SetEnabled(false); },
       [&](Scene&, GameObject& base, GameObject&) { collider(base)->SetEnabled(true); }},
      {"activated",
       {0.5f, 0},
       [](Scene&, GameObject& base, GameObject&) { base.SetActive(false); },
       [](Scene&, GameObject& base, GameObject&) { base.SetActive(true); }},
      {"layers made to touch",
       {0.5f, 0},
       [](Scene& scene, GameObject&, GameObject&) {
         scene.physics().SetLayersTouch(0, kBaseLayer, false);
       },
       [](Scene& scene, GameObject&, GameObject&) {
         scene.physics().SetLayersTouch(0, kBaseLayer, true);
       }},
      {"its parent moved",
       {3, 0},
       [](Scene& scene, GameObject& base, GameObject&) {
         base.SetParent(&scene.CreateObject("parent"));
       },
       [](Scene&, GameObject& base, GameObject&) {
         // Only the parent moves; the base keeps its local place and goes from 3 to 3 - 2.5 = 0.5
         // in the world.
         base.parent()->SetLocalPosition({-2.5f, 0});
       }},
      {"its parent put under a moved object",
       {3, 0},
       [](Scene& scene, GameObject& base, GameObject&) {
         base.SetParent(&scene.CreateObject("parent"));
       },
       [](Scene& scene, GameObject& base, GameObject&) {
         GameObject& above = scene.CreateObject("above");
         above.SetLocalPosition({-2.5f, 0});
         // With false the parent keeps its local position, so it shifts by -2.5 along with the
         // base below it. The moved object is two levels above the collider, so the change has to
         // reach all the way down.
         base.parent()->SetParent(&above, false);
       }},
      {"packet scaled up",
       {1, 0},
       nullptr,
       [](Scene&, GameObject&, GameObject& packet) {
         // The scale turns the packet's radius of 0.1 into 0.6, and 0.5 + 0.6 = 1.1 covers the
         // distance of 1.
         packet.SetLocalScale({6, 6});
       }},
      {"packet turned",
       {1, 0},
       [&](Scene&, GameObject&, GameObject& packet) {
         // The circle sits off the packet's own centre, at (0, 1), about 1.41 from the base.
         // Turning by -90 degrees swings it to (1, 0), right onto the base, though the packet's
         // position does not change.
         collider(packet)->SetCircle(0.1f, {0, 1});
       },
       [](Scene&, GameObject&, GameObject& packet) { packet.SetLocalRotation(-90); }},
      {"packet put under a parent",
       {1, 0},
       nullptr,
       [](Scene& scene, GameObject&, GameObject& packet) {
         GameObject& parent = scene.CreateObject("parent");
         parent.SetLocalPosition({1, 0});
         packet.SetParent(&parent, false);
       }},
      {"packet moved to a layer that touches",
       {0.5f, 0},
       [&](Scene& scene, GameObject&, GameObject& packet) {
         scene.physics().SetLayersTouch(kApartLayer, kBaseLayer, false);
         collider(packet)->SetLayer(kApartLayer);
       },
       [&](Scene&, GameObject&, GameObject& packet) { collider(packet)->SetLayer(0); }},
  };
  for (const Case& c : cases) {
    Journal journal;
    Scene scene;
    StaticCircle(scene, "far", {-6, 4}, 0.5f, nullptr, kBaseLayer);
    GameObject& base = StaticCircle(scene, "base", c.baseAt, 0.5f, nullptr, kBaseLayer);
    GameObject& packet = Mover(scene, "packet", {0, 0}, {0, 0}, 0.1f, &journal);
    if (c.setUp) c.setUp(scene, base, packet);
    // Several frames with nothing changing let the body come to rest before the change, and the
    // check after them proves that the two were apart until then.
    for (int frame = 0; frame < 5; ++frame) scene.Frame(0.1f);
    ASSERT_TRUE(Triggers(journal).empty()) << c.name;
    c.change(scene, base, packet);
    // One frame has to be enough: a contact heard later would fail the case. Only the packet has a
    // journal, hence a single line.
    scene.Frame(0.1f);
    EXPECT_THAT(Triggers(journal), ElementsAre("packet.Enter(base)")) << c.name;
  }
}

TEST(Physics, StaticCollidersDoNotTouchEachOther) {
  Journal journal;
  Scene scene;
  StaticCircle(scene, "a", {0, 0}, 1, &journal);
  StaticCircle(scene, "b", {0.5f, 0}, 1, &journal);
  // The circles overlap by far, 0.5 apart with a reach of 2, but neither has a Rigidbody2D, so the
  // pair gives no events.
  scene.Frame(0.1f);
  EXPECT_TRUE(Triggers(journal).empty());
}

TEST(Physics, DeactivatingOrDestroyingEndsContactsWithEndEvents) {
  Journal journal;
  Scene scene;
  GameObject& base = StaticCircle(scene, "base", {0, 0}, 1, &journal);
  GameObject& packet = Mover(scene, "packet", {0, 0}, {0, 0}, 0.1f, &journal);
  // Exactly at the reach of the packet, 0.1 + 0.1 = 0.2, and it counts as touching. That makes the
  // third pair.
  GameObject& other = Mover(scene, "other", {0.2f, 0}, {0, 0}, 0.1f, &journal);
  scene.Frame(0.1f);
  ASSERT_EQ(Triggers(journal).size(), 6u);  // three pairs begin
  journal.clear();

  base.GetComponent<Collider2D>()->SetEnabled(false);
  scene.Frame(0.1f);
  EXPECT_THAT(Triggers(journal), ElementsAre("packet.Exit(base)", "base.Exit(packet)",
                                             "other.Exit(base)", "base.Exit(other)"))
      << "the object stays active, so its components hear the exits";
  journal.clear();

  base.GetComponent<Collider2D>()->SetEnabled(true);
  scene.Frame(0.1f);
  // The base meets the packet and the other again, two pairs with two lines each. The packet and
  // the other stayed in contact and say nothing.
  EXPECT_EQ(Triggers(journal).size(), 4u) << "re-enabled: contacts begin again";
  journal.clear();

  scene.Destroy(packet);
  scene.Frame(0.1f);  // destroyed at the end of this frame
  journal.clear();
  scene.Frame(0.1f);
  // The packet no longer exists when its contacts end, so the others hear an exit without an
  // object, written as "gone". The reference to the packet must not be used from here on.
  EXPECT_THAT(Triggers(journal), ElementsAre("other.Exit(gone)", "base.Exit(gone)"))
      << "in registration order: the base registered again when re-enabled";
  journal.clear();

  other.SetActive(false);
  scene.Frame(0.1f);
  EXPECT_THAT(Triggers(journal), ElementsAre("base.Exit(other)"))
      << "an inactive object's own components hear nothing";
  // Only the base's collider is left: the packet's went with its object, and an inactive object's
  // collider is not counted.
  EXPECT_EQ(scene.physics().colliderCount(), 1u);
}

TEST(Physics, PolygonsAgainstCirclesAndPolygons) {
  Journal journal;
  Scene scene;
  GameObject& wall = scene.CreateObject("wall");
  const Vec2 thin[] = {{-0.05f, -1}, {0.05f, -1}, {0.05f, 1}, {-0.05f, 1}};
  wall.AddComponent<Collider2D>().SetPolygon(thin);
  Record(wall, journal);
  Mover(scene, "ball", {-3, 0.5f}, {60, 0}, 0.1f, &journal);  // 1 per frame: steps over it
  GameObject& box = scene.CreateObject("box");
  box.SetLocalPosition({-3, -0.5f});
  const Vec2 square[] = {{-0.1f, -0.1f}, {-0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, -0.1f}};  // clockwise
  // The wall's corners run counterclockwise and the box's clockwise; both windings are accepted
  // and must detect contacts alike.
  box.AddComponent<Collider2D>().SetPolygon(square);
  box.AddComponent<Rigidbody2D>().SetVelocity({60, 0});
  Record(box, journal);
  // Eight steps of 1 unit take both movers from -3 to 5, so each has entered the wall and left it
  // by the end.
  for (int frame = 0; frame < 8; ++frame) scene.Frame(1.0f / 60);
  Journal triggers = Triggers(journal);
  EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "ball.Enter(wall)"), 1);
  EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "ball.Exit(wall)"), 1);
  EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "box.Enter(wall)"), 1);
  EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "box.Exit(wall)"), 1);

  // The corner at (1, 0.2) turns the opposite way from the others and makes a dent, so the shape
  // is refused with an exception, as is the line below, whose corners enclose no area.
  const Vec2 concave[] = {{0, 0}, {2, 0}, {1, 0.2f}, {2, 2}, {0, 2}};
  EXPECT_THROW(box.GetComponent<Collider2D>()->SetPolygon(concave), std::invalid_argument);
  const Vec2 line[] = {{0, 0}, {1, 0}, {2, 0}};
  EXPECT_THROW(box.GetComponent<Collider2D>()->SetPolygon(line), std::invalid_argument);
}

TEST(Physics, PointAndCircleQueriesAnswerInCreationOrder) {
  Scene scene;
  GameObject& big = StaticCircle(scene, "big", {0, 0}, 3);
  GameObject& small = StaticCircle(scene, "small", {1, 0}, 0.5f, nullptr, 2);
  GameObject& far = StaticCircle(scene, "far", {8, 0}, 1);
  GameObject& parent = scene.CreateObject("parent");
  parent.SetLocalScale({2, 2});
  GameObject& scaled = scene.CreateObject("scaled", &parent);
  scaled.SetLocalPosition({-3, 0});  // at -6 in the world, radius 1 in the world
  scaled.AddComponent<Collider2D>().SetCircle(0.5f);

  // No frame is run in this test: colliders answer queries as soon as they are added and placed.
  auto* hit = scene.physics().OverlapPoint({1, 0});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(&hit->gameObject(), &big) << "the collider created first wins";
  // The second argument is a mask with one bit for each layer. Bit 2 leaves out big on layer 0,
  // which would otherwise win.
  EXPECT_EQ(&scene.physics().OverlapPoint({1, 0}, 1u << 2)->gameObject(), &small);
  EXPECT_EQ(scene.physics().OverlapPoint({5, 5}), nullptr);

  auto names = [](const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> out;
    for (auto* c : colliders) out.push_back(c->gameObject().name());
    return out;
  };
  // A collider counts when the distance between centres is within the sum of the radii. From (4,
  // 0) with 3.5, far is 4 away against 4.5 and big 4 against 6.5, while scaled is 10 away against
  // 4.5.
  EXPECT_THAT(names(scene.physics().OverlapCircleAll({4, 0}, 3.5f)),
              ElementsAre("big", "small", "far"));
  // Finding scaled takes both the parent's place and its size: it is 2 away against 1.2 + 1. With
  // its own radius of 0.5 the sum would be 1.7 and it would be missed.
  EXPECT_THAT(names(scene.physics().OverlapCircleAll({-4, 0}, 1.2f)), ElementsAre("big", "scaled"));
  EXPECT_THAT(names(scene.physics().OverlapCircleAll({0, 10}, 1)), ElementsAre());

  // Deactivating takes effect on the very next query, without a frame between.
  small.SetActive(false);
  EXPECT_THAT(names(scene.physics().OverlapCircleAll({4, 0}, 3.5f)), ElementsAre("big", "far"));
  (void)far;
}

TEST(Physics, NonFiniteVelocityDoesNotCrashOrTouch) {
  Journal journal;
  Scene scene;
  StaticCircle(scene, "base", {0, 0}, 1, &journal);
  Mover(scene, "nan", {0, 0}, {std::nanf(""), 0}, 0.1f, &journal);
  Mover(scene, "inf", {0, 0}, {INFINITY, 0}, 0.1f, &journal);
  for (int frame = 0; frame < 3; ++frame) scene.Frame(0.1f);
  // Asked after the frames with NaN and infinite velocities: the query must still return, and
  // neither body may turn up at a point far from where both were placed.
  EXPECT_EQ(scene.physics().OverlapPoint({100, 100}), nullptr);
  SUCCEED();
}
