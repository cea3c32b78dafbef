/*
 * Builds the editor's screen interface: one canvas holding the top bar, the side panel, the check
 * corner with its notice, and the question asked on leaving. AddEditorPanels makes the canvas, its
 * EditorPanels and a PanelKit, then runs one builder for each part. The builders lay out the
 * widgets, connect their presses and store references in EditorPanels, EditorSidePanel or
 * EditorCheckPanel, which work the interface from then on. So each of those components has to be
 * added before the widgets that are stored in it or call it.
 */
#include "editor/EditorPanelsBuilder.h"

#include <optional>
#include <string>

#include "content/Art.h"
#include "content/MenuExtras.h"
#include "content/Widgets.h"
#include "editor/EditorCheckPanel.h"
#include "editor/EditorPanels.h"
#include "editor/EditorSession.h"
#include "editor/EditorSidePanel.h"
#include "editor/PanelLook.h"
#include "localisation/ExtraText.h"
#include "localisation/TextId.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"

namespace editor {

using content::kTouchTarget;
using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using game::ExtraText;

namespace {

constexpr float kMargin = 16;
constexpr float kGap = 12;
// Used by both the top bar and the side panel, which is shortened by this much to start where the
// bar ends.
constexpr float kTopBarHeight = 150;
constexpr float kSidePanelWidth = 560;
constexpr float kFont = 44;
// A level's name as the field takes it: room for a long name in any language.
constexpr size_t kNameBytes = 48;
constexpr float kSmallFont = 34;
constexpr Color kShade{0, 0, 0, 0.6f};
constexpr Color kDarkFace{0.1f, 0.11f, 0.16f, 0.9f};
constexpr Color kYesInk{0.66f, 0.14f, 0.1f, 1};  // leaving drops the changes

// What every panel is built with.
struct PanelKit {
  // The kit borrows the scene and the art by reference and the sounds by pointer. It lives as long
  // as the call to AddEditorPanels, so a listener must not capture it.
  engine::Scene& scene;
  const content::Art& art;
  engine::AudioSource* clicks;
  engine::AudioSource* refused;  // a greyed button's muted click

  // The other text overloads come through here, so the font size and the refused press's sound are
  // set in one place for them all.
  Button& AddButton(GameObject& parent, const std::string& name, const std::string& text, Vec2 size,
                    Vec2 offset = {}) const {
    Button& button = content::AddButton(scene, parent, name, text, size, offset, art, clicks);
    content::ButtonLabel(button).SetFontSize(kFont);
    return Answering(button);
  }
  Button& AddIconButton(GameObject& parent, const std::string& name, const engine::SpritePtr& icon,
                        Vec2 size, Vec2 offset = {}) const {
    return Answering(content::AddIconButton(scene, parent, name, icon, size, offset, art, clicks));
  }
  // A press that a greyed button refuses still answers.
  Button& Answering(Button& button) const {
    // With no such sound, a refused press stays silent and the button is otherwise the same.
    if (refused != nullptr) button.onPressRefused.AddListener(*refused, &engine::AudioSource::Play);
    return button;
  }
  Button& AddButton(GameObject& parent, const std::string& name, ExtraText text, Vec2 size,
                    Vec2 offset = {}) const {
    // The empty std::string picks the plain text overload above, not this one again. The label
    // starts blank, and the ExtraLabel added to it is given the text's id.
    Button& button = AddButton(parent, name, std::string(), size, offset);
    content::ButtonLabel(button).gameObject().AddComponent<game::ExtraLabel>(text);
    return button;
  }
  Button& AddButton(GameObject& parent, const std::string& name, game::TextId text, Vec2 size,
                    Vec2 offset = {}) const {
    Button& button = AddButton(parent, name, std::string(), size, offset);
    content::BindText(content::ButtonLabel(button), text);
    return button;
  }
  engine::Text& AddLabel(GameObject& parent, const std::string& name, Vec2 size, Vec2 offset,
                         float font, Color color = Color::White()) const {
    // Starts centred on its parent, with the offset counted from there; callers that want another
    // anchor move the label afterwards with Anchor.
    GameObject& object = content::AddWidget(scene, parent, name, {0.5f, 0.5f}, size, offset);
    return content::AddBoldLabel(object, "", font, color);
  }
  engine::Text& AddLabel(GameObject& parent, const std::string& name, ExtraText text, Vec2 size,
                         Vec2 offset, float font) const {
    engine::Text& label = AddLabel(parent, name, size, offset, font);
    label.gameObject().AddComponent<game::ExtraLabel>(text);
    return label;
  }
  // A panel's background, which keeps the touches on it from the map beneath.
  void AddBackground(GameObject& object, Color color = kPanelColor) const {
    content::AddPicture(object, art.card, color, engine::Image::Type::Sliced).raycastTarget = true;
  }
};

// Pins both anchors to one point of the parent, so the widget keeps its own size when the parent's
// changes. The offset runs from that point to the widget's pivot: the Back button, 210 wide and
// anchored at the bar's left edge, gets 16 + 105 = 121, which leaves a margin of 16 beside it.
void Anchor(GameObject& widget, Vec2 anchor, Vec2 offset) {
  widget.GetComponent<engine::RectTransform>()->SetAnchors(anchor, anchor);
  widget.SetLocalPosition(offset);
}

// Calls `act` on the component while it lasts.
template <class T, class Act>
void OnClick(Button& button, T& component, Act act) {
  // The listener keeps its own copy of `act`, so a loop's index captured by value, such as a team
  // or a line's slot, stays that button's own. Capturing it by reference would leave it dangling
  // once the loop is over.
  button.onClick.AddListener([target = Ref<T>(component), act] {
    if (T* live = target.Get()) act(*live);
  });
}

// Back on the left, then the name, which takes what room the others leave; Undo, Redo,
// the grid, Save, Share and Test play on the right.
void AddTopBar(const PanelKit& kit, GameObject& canvas, EditorPanels& panels) {
  GameObject& bar = kit.scene.CreateObject("EditorTopBar", &canvas);
  auto& rect = bar.AddComponent<engine::RectTransform>();
  // Stretched between the canvas's top corners with the pivot on the top edge: a width delta of 0
  // means the full width, and the height hangs down from the top.
  rect.SetAnchors({0, 1}, {1, 1});
  rect.pivot = {0.5f, 1};
  rect.sizeDelta = {0, kTopBarHeight};
  kit.AddBackground(bar);
  const float height = kTouchTarget;
  constexpr float kBack = 210;
  Button& back = kit.AddButton(bar, "btnEditorBack", game::TextId::kBack, {kBack, height});
  Anchor(back.gameObject(), {0, 0.5f}, {kMargin + kBack / 2, 0});
  // The distance from the bar's right edge to the next free place. Each addRight puts a button
  // there and moves on by its width and a gap, so the calls run from the rightmost button
  // leftwards. Play is centred at -(16 + 100) = -116 and leaves 228; Share is then centred at
  // -(228 + 130) = -358 and leaves 500. After Undo it stands at 1288.
  float right = kMargin;
  auto addRight = [&](Button& button, float width) {
    Anchor(button.gameObject(), {1, 0.5f}, {-right - width / 2, 0});
    right += width + kGap;
    return Ref<Button>(button);
  };
  // Wide enough for the longest of the six languages at the least size a label may take.
  constexpr float kPlay = 200, kShare = 260, kSave = 230, kGrid = 210, kIcon = 150;
  panels.btnPlay =
      addRight(kit.AddButton(bar, "btnEditorPlay", game::TextId::kPlay, {kPlay, height}), kPlay);
  panels.btnShare = addRight(
      kit.AddButton(bar, "btnEditorShare", ExtraText::kEditorShare, {kShare, height}), kShare);
  panels.btnSave =
      addRight(kit.AddButton(bar, "btnEditorSave", ExtraText::kEditorSave, {kSave, height}), kSave);
  panels.btnGrid =
      addRight(kit.AddButton(bar, "btnEditorGrid", ExtraText::kEditorGrid, {kGrid, height}), kGrid);
  panels.btnRedo =
      addRight(kit.AddIconButton(bar, "btnEditorRedo", kit.art.redo, {kIcon, height}), kIcon);
  panels.btnUndo =
      addRight(kit.AddIconButton(bar, "btnEditorUndo", kit.art.undo, {kIcon, height}), kIcon);
  // Made with no width of its own: the anchors set below stretch it along the bar.
  engine::TextField& name =
      content::AddTextField(kit.scene, bar, "fieldEditorName", {0, height}, {}, kit.art, kFont);
  name.maxBytes = kNameBytes;
  auto& stretch = *name.gameObject().GetComponent<engine::RectTransform>();
  const float left = kMargin + kBack + kGap;
  stretch.SetAnchors({0, 0.5f}, {1, 0.5f});
  // Has to come after the last addRight, when `right` counts all the buttons. With 238 taken on
  // the left and 1288 on the right, the field is the bar's width less 1526, and its centre lies
  // (238 - 1288) / 2 = -525 from the bar's. On a bar 2400 wide that is a field of 874, from 238 to
  // 1112. A button added or widened above narrows the field with no change here.
  stretch.sizeDelta.x = -left - right;
  name.gameObject().SetLocalPosition({(left - right) / 2, 0});
  constexpr float kMark = 60;
  // A child of the field, so it keeps to the field's right end whatever the width. The offset of
  // half its own width holds it just inside the edge.
  GameObject& mark = content::AddWidget(kit.scene, name.gameObject(), "EditorUnsavedMark",
                                        {1, 0.5f}, {kMark, height}, {-kMark / 2, 0});
  content::AddBoldLabel(mark, "*", kFont, engine::Color::White());
  panels.btnBack = back;
  panels.nameField = name;
  panels.unsavedMark = mark;
  back.onClick.AddListener(panels, &EditorPanels::Back);
  name.onSubmit.AddListener(panels, &EditorPanels::NameSubmitted);
  panels.btnPlay->onClick.AddListener(panels, &EditorPanels::Play);
  panels.btnShare->onClick.AddListener(panels, &EditorPanels::Share);
  panels.btnSave->onClick.AddListener(panels, &EditorPanels::Save);
  panels.btnGrid->onClick.AddListener(panels, &EditorPanels::ToggleGrid);
  panels.btnRedo->onClick.AddListener(panels, &EditorPanels::Redo);
  panels.btnUndo->onClick.AddListener(panels, &EditorPanels::Undo);
}

// A row of the side panel's column: a label on the left, - value + on the right.
GameObject& AddStepRow(const PanelKit& kit, GameObject& panel, const std::string& name,
                       ExtraText text, Ref<engine::Text>& value, EditorSidePanel& sidePanel,
                       void (EditorSidePanel::*step)(int)) {
  // From the left the row holds the label, minus, the value and plus, with a gap between
  // neighbours. The label gets what is left after 2 * 110 + 100 = 320 and three gaps, so a wider
  // button or value takes its room from the label.
  constexpr float kButton = 110, kValue = 100;
  const float width = EditorSidePanel::kWidth, height = EditorSidePanel::kRowHeight;
  // Hung from the panel's top edge with no offset down the column. The caller stores the returned
  // row in the side panel, so that it can be placed from there.
  GameObject& row = content::AddWidget(kit.scene, panel, name + "Row", {0.5f, 1}, {width, height});
  const float labelWidth = width - 2 * kButton - kValue - 3 * EditorSidePanel::kRowGap;
  engine::Text& label = kit.AddLabel(row, name + "Label", text, {labelWidth, height},
                                     {(labelWidth - width) / 2, 0}, kSmallFont);
  label.alignment = engine::TextAlignment::MiddleLeft;
  const float right = width / 2;
  // Counted back from the row's right edge: past plus, the value, two gaps and the whole of minus,
  // then half a button forward to its centre. That makes 220 + 100 - 55 = 265 and two gaps from
  // the edge.
  Button& minus =
      kit.AddButton(row, "btnEditor" + name + "Minus", "-", {kButton, height},
                    {right - 2 * kButton - kValue - 2 * EditorSidePanel::kRowGap + kButton / 2, 0});
  // `value` refers to a field of the side panel, so this assignment is what gives the panel the
  // label it writes the number to.
  value = kit.AddLabel(row, name + "Value", {kValue, height},
                       {right - kButton - kValue / 2 - EditorSidePanel::kRowGap, 0}, kSmallFont);
  Button& plus = kit.AddButton(row, "btnEditor" + name + "Plus", "+", {kButton, height},
                               {right - kButton / 2, 0});
  // Both buttons call the same method of the side panel, with -1 or 1. The method's pointer is
  // captured by value, as the parameter is gone by the time of a press.
  OnClick(minus, sidePanel, [step](EditorSidePanel& target) { (target.*step)(-1); });
  OnClick(plus, sidePanel, [step](EditorSidePanel& target) { (target.*step)(1); });
  return row;
}

// Neutral, each team's colour with its shape, and a new team; the owner's wears a ring.
void AddOwnerSwatches(const PanelKit& kit, GameObject& panel, EditorSidePanel& sidePanel) {
  // The columns fill the width exactly: n columns have n - 1 gaps between them, and what remains
  // is shared equally.
  const float width = (EditorSidePanel::kWidth -
                       float(EditorSidePanel::kSwatchColumns - 1) * EditorSidePanel::kRowGap) /
                      float(EditorSidePanel::kSwatchColumns);
  const Vec2 size{width, EditorSidePanel::kRowHeight};
  // The return type has to be written out: deduced, it would be a Button by value, and the
  // references and listeners below would belong to a copy instead of the button in the scene. The
  // swatch is left at the panel's top edge, with no place in the grid yet.
  auto addSwatch = [&](const std::string& name, const engine::SpritePtr& shape) -> Button& {
    Button& swatch = kit.AddButton(panel, name, std::string(), size);
    Anchor(swatch.gameObject(), {0.5f, 1}, {});
    GameObject& mark =
        content::AddWidget(kit.scene, swatch.gameObject(), "Shape", {0.5f, 0.5f}, {56, 56});
    content::AddPicture(mark, shape, Color::White());
    // Each swatch has a ring of its own, a square 8 less than the swatch's width, which leaves 4
    // free on either side.
    GameObject& chosen = content::AddWidget(kit.scene, swatch.gameObject(), "Chosen", {0.5f, 0.5f},
                                            {size.x - 8, size.x - 8});
    content::AddPicture(chosen, kit.art.ring, Color::White());
    return swatch;
  };
  Button& neutral = addSwatch("btnEditorOwnerNeutral", kit.art.pentagon);
  sidePanel.btnNeutral = neutral;
  // An empty owner stands for neutral; the team swatches pass their index instead, counted from 0.
  OnClick(neutral, sidePanel, [](EditorSidePanel& target) { target.ChooseOwner(std::nullopt); });
  // Swatches are made for as many teams as the editor allows, not for those the level has now, so
  // adding a team needs no new widgets.
  for (size_t team = 0; team < EditorSidePanel::kMaxTeams; ++team) {
    // The side panel shows each team's shape as the level gives it.
    Button& swatch = addSwatch("btnEditorOwner" + std::to_string(team), nullptr);
    sidePanel.btnTeams[team] = swatch;
    OnClick(swatch, sidePanel, [team](EditorSidePanel& target) { target.ChooseOwner(team); });
  }
  Button& fresh = kit.AddButton(panel, "btnEditorOwnerNew", "+", size);
  Anchor(fresh.gameObject(), {0.5f, 1}, {});
  content::ButtonLabel(fresh).SetFontSize(70);
  sidePanel.btnNewTeam = fresh;
  fresh.onClick.AddListener(sidePanel, &EditorSidePanel::AddTeam);
}

// Random, then the four abilities by their marks.
GameObject& AddAbilityRow(const PanelKit& kit, GameObject& panel, EditorSidePanel& sidePanel) {
  const float width = EditorSidePanel::kWidth, height = EditorSidePanel::kRowHeight;
  GameObject& row = content::AddWidget(kit.scene, panel, "AbilityRow", {0.5f, 1}, {width, height});
  const size_t count = EditorSidePanel::kAbilityChoices;
  // The choices and the gaps between them fill the row exactly, so another choice makes each
  // button narrower.
  const float each = (width - float(count - 1) * EditorSidePanel::kRowGap) / float(count);
  for (size_t choice = 0; choice < count; ++choice) {
    // Centres are counted from the middle of the row. The first button's left edge lies on the
    // row's left edge, each next one is a width and a gap further, and the last ends at the right
    // edge.
    const Vec2 at{-width / 2 + each / 2 + float(choice) * (each + EditorSidePanel::kRowGap), 0};
    Button* button = nullptr;
    std::optional<size_t> ability;
    // Choice 0 leaves `ability` empty, which is how random is passed on. The others are one ahead
    // of the ability's index: choice 1 is ability 0 and choice 4 is ability 3. The number of
    // choices may therefore be at most one more than there are codes and icons, or the lookups
    // would run past their ends.
    if (choice == 0) {
      button = &kit.AddButton(row, "btnEditorAbilityRandom", "?", {each, height}, at);
      content::ButtonLabel(*button).SetFontSize(60);
    } else {
      ability = choice - 1;
      button = &kit.AddIconButton(
          row, "btnEditorAbility" + std::string(content::kAbilityCodes[*ability]),
          kit.art.abilityIcons[*ability], {each, height}, at);
    }
    sidePanel.btnAbilities[choice] = *button;
    // Captures the optional by value: `ability` belongs to this turn of the loop and is gone when
    // the button is pressed.
    OnClick(*button, sidePanel,
            [ability](EditorSidePanel& target) { target.ChooseAbility(ability); });
  }
  return row;
}

// A computer team's thinking time and its removal, then the base's deletion.
void AddTeamRows(const PanelKit& kit, GameObject& panel, EditorSidePanel& sidePanel) {
  sidePanel.teamRow = AddStepRow(kit, panel, "Think", ExtraText::kEditorThinking,
                                 sidePanel.thinking, sidePanel, &EditorSidePanel::StepThinking);
  const float width = EditorSidePanel::kWidth, height = EditorSidePanel::kRowHeight;
  GameObject& last = content::AddWidget(kit.scene, panel, "LastRow", {0.5f, 1}, {width, height});
  // Two equal buttons with one gap between them. Their centres lie the same distance either side
  // of the middle, (width - half) / 2, which puts their outer edges on the row's edges.
  const float half = (width - EditorSidePanel::kRowGap) / 2;
  Button& remove = kit.AddButton(last, "btnEditorRemoveTeam", ExtraText::kEditorRemoveTeam,
                                 {half, height}, {(half - width) / 2, 0});
  Button& erase = kit.AddButton(last, "btnEditorDelete", ExtraText::kEditorDeleteBase,
                                {half, height}, {(width - half) / 2, 0});
  // Half a row is narrow for these words, so both labels take the smaller font and may wrap.
  for (Button* button : {&remove, &erase}) {
    content::ButtonLabel(*button).SetFontSize(kSmallFont);
    content::ButtonLabel(*button).wrap = true;
  }
  content::ButtonLabel(erase).SetColor(kYesInk);
  remove.onClick.AddListener(sidePanel, &EditorSidePanel::RemoveTeam);
  erase.onClick.AddListener(sidePanel, &EditorSidePanel::DeleteBase);
  sidePanel.btnRemoveTeam = remove;
  sidePanel.btnDelete = erase;
  sidePanel.lastRow = last;
}

// Fills the panel for a selected base. Just the title gets its place here; the swatches and the
// rows are left at the top edge, one upon another, with their references in the side panel. A new
// row needs such a reference too, or it stays at the top over the title.
void AddBasePanel(const PanelKit& kit, GameObject& panel, EditorSidePanel& sidePanel) {
  sidePanel.basePanel = panel;
  sidePanel.baseName =
      kit.AddLabel(panel, "BaseName", {EditorSidePanel::kWidth, EditorSidePanel::kTitleHeight}, {},
                   kFont, kPanelTitle);
  // The offset goes to the title's centre: down by the top margin, then by half the title's
  // height.
  Anchor(sidePanel.baseName->gameObject(), {0.5f, 1},
         {0, -EditorSidePanel::kTopMargin - EditorSidePanel::kTitleHeight / 2});
  AddOwnerSwatches(kit, panel, sidePanel);
  sidePanel.troopsRow = AddStepRow(kit, panel, "Troops", ExtraText::kEditorTroops, sidePanel.troops,
                                   sidePanel, &EditorSidePanel::StepTroops);
  sidePanel.capRow = AddStepRow(kit, panel, "Cap", ExtraText::kEditorCap, sidePanel.cap, sidePanel,
                                &EditorSidePanel::StepCap);
  sidePanel.abilityRow = AddAbilityRow(kit, panel, sidePanel);
  AddTeamRows(kit, panel, sidePanel);
}

// The level's title, its teams' colours, how to add one, and the view it starts with.
void AddLevelPanel(const PanelKit& kit, GameObject& panel, EditorSidePanel& sidePanel) {
  sidePanel.levelPanel = panel;
  const float width = EditorSidePanel::kWidth;
  // How far down the panel the next widget starts. `place` centres a widget in its own height from
  // there and moves on by that height and a gap, so the order of the calls is the order down the
  // panel. Unlike the base panel's rows, these get their places here.
  float top = EditorSidePanel::kTopMargin;
  auto place = [&](GameObject& widget, float height) {
    Anchor(widget, {0.5f, 1}, {0, -top - height / 2});
    top += height + EditorSidePanel::kRowGap;
  };
  engine::Text& title = kit.AddLabel(panel, "LevelTitle", ExtraText::kEditorLevel,
                                     {width, EditorSidePanel::kTitleHeight}, {}, kFont);
  title.SetColor(kPanelTitle);
  place(title.gameObject(), EditorSidePanel::kTitleHeight);
  sidePanel.teamCount = kit.AddLabel(panel, "TeamCount", {width, 60}, {}, kSmallFont);
  place(sidePanel.teamCount->gameObject(), 60);
  constexpr float kSwatch = 56;
  GameObject& swatches =
      content::AddWidget(kit.scene, panel, "TeamColours", {0.5f, 1}, {width, kSwatch});
  place(swatches, kSwatch);
  for (size_t team = 0; team < EditorSidePanel::kMaxTeams; ++team) {
    // The first swatch touches the row's left edge and each next one is 56 + 10 = 66 further, so
    // team 2 is centred 28 + 132 = 160 from that edge.
    const float x = -width / 2 + kSwatch / 2 + float(team) * (kSwatch + 10);
    GameObject& swatch = content::AddWidget(kit.scene, swatches, "Team" + std::to_string(team),
                                            {0.5f, 0.5f}, {kSwatch, kSwatch}, {x, 0});
    // Made with no sprite and in plain white; the image is kept for the side panel, which has the
    // team shapes to dress it with.
    sidePanel.teamSwatches[team] = content::AddPicture(swatch, nullptr, Color::White());
  }
  engine::Text& hint = kit.AddLabel(panel, "NewTeamHint", ExtraText::kEditorNewTeamHint,
                                    {width, 110}, {}, kSmallFont);
  hint.wrap = true;
  place(hint.gameObject(), 110);
  engine::Text& start = kit.AddLabel(panel, "StartView", ExtraText::kEditorStartView,
                                     {width, EditorSidePanel::kTitleHeight}, {}, kFont);
  start.SetColor(kPanelTitle);
  place(start.gameObject(), EditorSidePanel::kTitleHeight);
  const Vec2 size{width, EditorSidePanel::kRowHeight};
  Button& use = kit.AddButton(panel, "btnEditorUseView", ExtraText::kEditorUseView, size);
  place(use.gameObject(), size.y);
  Button& automatic =
      kit.AddButton(panel, "btnEditorAutoFraming", ExtraText::kEditorAutoFraming, size);
  place(automatic.gameObject(), size.y);
  use.onClick.AddListener(sidePanel, &EditorSidePanel::UseThisView);
  automatic.onClick.AddListener(sidePanel, &EditorSidePanel::AutomaticFraming);
  sidePanel.btnUseView = use;
  sidePanel.btnAutoFraming = automatic;
}

// On the right, under the top bar: the selected base's sidePanel, or the level's panel.
void AddSidePanel(const PanelKit& kit, GameObject& canvas, EditorSession& session) {
  GameObject& side = kit.scene.CreateObject("EditorSidePanel", &canvas);
  auto& rect = side.AddComponent<engine::RectTransform>();
  // Stretched along the canvas's right edge, with the pivot on that edge so that the width grows
  // leftwards.
  rect.SetAnchors({1, 0}, {1, 1});
  rect.pivot = {1, 0.5f};
  rect.sizeDelta = {kSidePanelWidth, -kTopBarHeight};
  // The height was cut by 150 about the middle, 75 at each end; moving down by 75 puts all of it
  // at the top. On a canvas 1080 high the panel is 930 high and reaches from the bar's lower edge
  // to the bottom of the screen.
  side.SetLocalPosition({0, -kTopBarHeight / 2});
  kit.AddBackground(side);
  auto& sidePanel = side.AddComponent<EditorSidePanel>();
  sidePanel.session = session;
  sidePanel.teamShapes = kit.art.teamShapes;
  // This panel and the level's are both stretched over the whole side, so they share the same
  // space and are meant to be shown by turns.
  AddBasePanel(kit, content::AddStretchedWidget(kit.scene, side, "BasePanel"), sidePanel);
  AddLevelPanel(kit, content::AddStretchedWidget(kit.scene, side, "LevelPanel"), sidePanel);
}

// The pill in the bottom left corner and, above it, the card of lines; the notice beside it.
void AddCheckPanel(const PanelKit& kit, GameObject& canvas, EditorSession& session,
                   EditorPanels& panels) {
  // Stretched over the canvas so that the pill, the card and the notice can be anchored to the
  // screen's bottom left corner. It gets no background, which would cover the map and keep touches
  // from it.
  GameObject& corner = content::AddStretchedWidget(kit.scene, canvas, "EditorCheck");
  auto& check = corner.AddComponent<EditorCheckPanel>();
  check.session = session;
  constexpr Vec2 kPill{520, 112};
  Button& pill = kit.AddButton(corner, "btnEditorCheck", std::string(), kPill);
  // The pill's centre is at 16 + 260 = 276 across and 16 + 56 = 72 up, which leaves a margin of 16
  // on both sides of the corner.
  Anchor(pill.gameObject(), {0, 0}, {kMargin + kPill.x / 2, kMargin + kPill.y / 2});
  content::ButtonLabel(pill).SetFontSize(kSmallFont);
  pill.onClick.AddListener(check, &EditorCheckPanel::Toggle);
  check.btnPill = pill;

  constexpr float kCardWidth = 1000;
  constexpr float kLine = EditorCheckPanel::kRowHeight, kPad = EditorCheckPanel::kPadding;
  // Starts with no height, as that depends on the lines shown. Its lower edge is at 2 * 16 + 112 =
  // 144, a margin above the pill's top at 128.
  GameObject& card = content::AddWidget(kit.scene, corner, "CheckLines", {0, 0}, {kCardWidth, 0},
                                        {kMargin + kCardWidth / 2, 2 * kMargin + kPill.y});
  // With the pivot on the lower edge, a card given more height grows upwards and does not come
  // down over the pill.
  card.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0};
  kit.AddBackground(card);
  check.card = card;
  // Each row at the card's top edge; the panel moves them down to their places.
  auto addRow = [&](Button& button, float x) {
    Anchor(button.gameObject(), {0.5f, 1}, {x, 0});
    return Ref<Button>(button);
  };
  const float lineWidth = kCardWidth - 2 * kPad;
  // How far the two page buttons stand from the card's middle: their outer edges then line up with
  // the ends of the lines, and the page label sits between them.
  const float side = (lineWidth - kTouchTarget) / 2;
  check.btnPrevious =
      addRow(kit.AddButton(card, "btnEditorCheckPrevious", "<", {kTouchTarget, kLine}), -side);
  check.btnNext =
      addRow(kit.AddButton(card, "btnEditorCheckNext", ">", {kTouchTarget, kLine}), side);
  check.pageLabel = kit.AddLabel(card, "CheckPage", {300, kLine}, {}, kSmallFont);
  Anchor(check.pageLabel->gameObject(), {0.5f, 1}, {});
  check.btnPrevious->onClick.AddListener(check, &EditorCheckPanel::PreviousPage);
  check.btnNext->onClick.AddListener(check, &EditorCheckPanel::NextPage);
  // One page's worth of buttons is made once and serves for whichever page is shown. ChooseLine is
  // therefore given the slot on the page, not the line's place in the whole list.
  for (size_t slot = 0; slot < EditorCheckPanel::kLinesPerPage; ++slot) {
    Button& line = kit.AddButton(card, "btnEditorCheckLine" + std::to_string(slot), std::string(),
                                 {lineWidth, kLine});
    addRow(line, 0);
    line.normalColor = kDarkFace;
    line.targetGraphic->SetColor(kDarkFace);
    engine::Text& text = content::ButtonLabel(line);
    text.SetFontSize(30);
    text.wrap = true;
    text.alignment = engine::TextAlignment::MiddleLeft;
    OnClick(line, check, [slot](EditorCheckPanel& target) { target.ChooseLine(slot); });
    check.btnLines[slot] = line;
  }

  constexpr Vec2 kNotice{780, 112};
  // Its centre is at 32 + 520 + 390 = 942 across, so its left edge is at 552, a margin to the
  // right of the pill's end at 536. Having the pill's height and bottom margin, it stands level
  // with it.
  GameObject& notice =
      content::AddWidget(kit.scene, corner, "EditorNotice", {0, 0}, kNotice,
                         {2 * kMargin + kPill.x + kNotice.x / 2, kMargin + kNotice.y / 2});
  content::AddPicture(notice, kit.art.pill, kDarkFace, engine::Image::Type::Sliced);
  GameObject& words = content::AddStretchedWidget(kit.scene, notice, "Text");
  // Stretched over the notice, so negative sizes are insets: 20 on the left and right, 6 above and
  // below.
  words.GetComponent<engine::RectTransform>()->sizeDelta = {-40, -12};
  engine::Text& said = content::AddBoldLabel(words, "", kSmallFont, kPanelTitle);
  said.wrap = true;
  // The notice sits in this corner but belongs to EditorPanels, whose Tell writes and shows it;
  // that is why this builder takes `panels` as well. It stays hidden until there is something to
  // tell.
  panels.notice = notice;
  panels.noticeText = said;
  notice.SetActive(false);
}

// Over everything, as the menu's own question: Yes leaves, No stays.
void AddLeaveQuestion(const PanelKit& kit, GameObject& canvas, EditorPanels& panels) {
  GameObject& question = content::AddScreenCover(kit.scene, canvas, "EditorLeaveQuestion");
  question.AddComponent<engine::Image>().SetColor(kShade);
  GameObject& card = content::AddWidget(kit.scene, question, "Card", {0.5f, 0.5f}, {1200, 560});
  kit.AddBackground(card);
  engine::Text& asked =
      kit.AddLabel(card, "Question", ExtraText::kEditorLeaveQuestion, {1100, 260}, {0, 110}, 64);
  asked.wrap = true;
  // Yes spans -450 to -50 across the card and No 50 to 450, a gap of 100 between them. Both reach
  // up to -75, clear of the question, which ends at -20.
  Button& yes =
      kit.AddButton(card, "btnEditorLeaveYes", game::TextId::kYes, {400, 150}, {-250, -150});
  content::ButtonLabel(yes).SetColor(kYesInk);
  Button& no = kit.AddButton(card, "btnEditorLeaveNo", game::TextId::kNo, {400, 150}, {250, -150});
  yes.onClick.AddListener(panels, &EditorPanels::Leave);
  no.onClick.AddListener(panels, &EditorPanels::Stay);
  panels.leaveQuestion = question;
  // Kept because Escape presses No while the question shows. Yes needs no reference: its listener
  // is enough.
  panels.btnLeaveNo = no;
  // Hidden until Back finds unsaved changes; the reference stored above is what Back and Stay use
  // to show and hide it.
  question.SetActive(false);
}

}  // namespace

GameObject& AddEditorPanels(engine::Scene& scene, GameObject& editorRoot, const content::Art& art,
                            engine::AudioSource* clicks) {
  // The sound for refused presses is fetched once and shared by all the buttons made through the
  // kit.
  const PanelKit kit{scene, art, clicks, content::LockedClick(art, clicks)};
  // The side panel and the check panel are given this same session, so all three components follow
  // one document. It has to be on the root before the panels are built.
  auto& session = engine::Require(editorRoot.GetComponent<EditorSession>(), "the editor's session");
  // Above the map and anything it draws on the screen.
  constexpr int kOrder = 5;
  GameObject& canvas = content::AddScreenCanvas(scene, editorRoot, "EditorPanels", kOrder);
  auto& panels = canvas.AddComponent<EditorPanels>();
  panels.session = session;
  AddTopBar(kit, canvas, panels);
  AddSidePanel(kit, canvas, session);
  AddCheckPanel(kit, canvas, session, panels);
  AddLeaveQuestion(kit, canvas, panels);
  return canvas;
}

}  // namespace editor
