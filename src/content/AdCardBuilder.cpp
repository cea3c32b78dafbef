/*
 * Builds a full-screen card of ability tips and the component that runs it. The card and its tips
 * are created inactive, so building them shows nothing. The HouseInterstitial component on the
 * root receives the card, the tips in table order, and the close button's click.
 */
#include "content/AdCardBuilder.h"

#include "content/Art.h"
#include "content/Widgets.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/HouseInterstitial.h"

namespace content {

using engine::GameObject;
using engine::Vec2;
using game::TextId;

namespace {

constexpr engine::Color kCardColor{0.24f, 0.26f, 0.36f, 1};
constexpr engine::Color kTitleColor{1, 0.85f, 0.3f, 1};

struct Tip {
  const char* name;
  engine::SpritePtr icon;
  TextId title;
  TextId description;
};

// One tip: the ability's icon beside its name, its description below.
GameObject& AddTip(engine::Scene& scene, GameObject& card, const Tip& tip) {
  GameObject& group = AddStretchedWidget(scene, card, tip.name);
  // Every tip fills the same area with the same layout, so two active at once would be drawn over
  // each other.
  group.SetActive(false);
  AddPicture(AddWidget(scene, group, "Icon", {0.5f, 0.5f}, {180, 180}, {-420, 40}), tip.icon,
             engine::Color::White());
  // The label starts empty; its wording comes through BindText from a TextId, as with the
  // description and the card's title.
  BindText(AddBoldLabel(AddWidget(scene, group, "Name", {0.5f, 0.5f}, {680, 140}, {110, 70}), "",
                        80, engine::Color::White()),
           tip.title);
  engine::Text& description = AddLabel(
      AddWidget(scene, group, "Description", {0.5f, 0.5f}, {1100, 220}, {0, -150}), "", 48);
  // Without wrapping, a long description would run on past its 1100-wide box.
  description.wrap = true;
  BindText(description, tip.description);
  return group;
}

}  // namespace

GameObject& BuildHouseInterstitial(engine::Scene& scene, const Art& art) {
  GameObject& root = scene.CreateObject("HouseInterstitial");
  GameObject& card = AddScreenCanvas(scene, root, "AdCard", 40);  // above every screen
  // Only the child canvas is switched off, not the root that carries the component.
  card.SetActive(false);
  // Black at 0.8 opacity: a fifth of the screen behind still shows through.
  AddScreenCover(scene, card, "Shade").AddComponent<engine::Image>().SetColor({0, 0, 0, 0.8f});
  GameObject& face = AddWidget(scene, card, "Card", {0.5f, 0.5f}, {1300, 760}, {0, 0});
  AddPicture(face, art.card, kCardColor, engine::Image::Type::Sliced);
  BindText(AddBoldLabel(AddWidget(scene, face, "Title", {0.5f, 1}, {1000, 140}, {0, -100}), "", 90,
                        kTitleColor),
           TextId::kAbilitiesTitle);
  auto& house = root.AddComponent<game::HouseInterstitial>();
  house.card = card;
  // The order here is the order of `house.tips`. Each abilityIcons index must match the texts on
  // its row: 0 attack, 1 defence, 2 speed, 3 generation; the infinite tip has an icon field of its
  // own.
  const Tip tips[] = {
      {"TipAttack", art.abilityIcons[0], TextId::kAttackName, TextId::kAttackDescription},
      {"TipDefence", art.abilityIcons[1], TextId::kDefenceName, TextId::kDefenceDescription},
      {"TipSpeed", art.abilityIcons[2], TextId::kSpeedName, TextId::kSpeedDescription},
      {"TipGeneration", art.abilityIcons[3], TextId::kGenerationName,
       TextId::kGenerationDescription},
      {"TipInfinite", art.infinite, TextId::kInfiniteName, TextId::kInfiniteDescription},
  };
  for (const Tip& tip : tips) house.tips.emplace_back(AddTip(scene, face, tip));
  // A finger's size both ways, in the card's top right corner.
  constexpr Vec2 kClose{kTouchTarget, kTouchTarget};
  // Offsets run from the card's middle: half of 1300 by 760 is 650 by 380, and 85 in from each
  // edge gives (565, 295). Resizing the card means changing these numbers too.
  engine::Button& close =
      AddButton(scene, face, "btnCloseAd", "X", kClose, {650 - 85, 380 - 85}, art, nullptr);
  close.onClick.AddListener(house, &game::HouseInterstitial::Close);
  return root;
}

}  // namespace content
