/*
 * Builds the custom levels page and the shared level card into the menu and joins them to the
 * editor session, the level player and sharing. AddCustomLevelsPage is the way in: it makes a
 * hidden panel, fills it through the helpers, wires the page once its buttons exist, and then
 * binds the menu's own buttons that lead to the page and the editor. The callbacks set here run
 * long after the build. They hold the session, page and selection panel by Ref and check them at
 * each call, but take the scene and, for playing, the art by plain reference, so those two must
 * outlive them.
 */
#include "editor/CustomPageBuilder.h"

#include "content/Art.h"
#include "content/MenuBuilder.h"
#include "content/Run.h"
#include "content/Widgets.h"
#include "editor/CustomLevels.h"
#include "editor/CustomLevelsPage.h"
#include "editor/EditorSession.h"
#include "editor/LevelSharing.h"
#include "editor/PageLink.h"
#include "editor/SharedLevelCard.h"
#include "localisation/ExtraText.h"
#include "localisation/TextId.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace editor {

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using game::ExtraText;

namespace {

// The menu's own look.
constexpr Color kCardColor{0.24f, 0.26f, 0.36f, 0.96f};
constexpr Color kTitleColor{1, 0.85f, 0.3f, 1};
constexpr Color kWarningInk{0.66f, 0.14f, 0.1f, 1};
constexpr Vec2 kRowButton{220, content::kTouchTarget};
// The four buttons of a row sit at x 40, 275, 510 and 745; a step of 235 against a width of 220
// leaves 15 between neighbours.
constexpr float kRowButtonStep = 235, kFirstRowButtonX = 40;
// Gives the four rows y 210, 70, -70 and -210, even about the middle. Another row would come at
// -350 and run into the bottom bar at -380.
constexpr float kFirstRowY = 210, kRowStep = 140;

// Carries what each widget call needs, so the helpers pass one argument. It holds references and
// is meant to live only during a build call.
struct PageKit {
  engine::Scene& scene;
  const content::Art& art;
  engine::AudioSource* clicks;

  // For words that have an ExtraText and no TextId: the button is made with an empty label, and an
  // ExtraLabel component on that label takes the text.
  Button& AddButton(GameObject& parent, const std::string& name, ExtraText text, Vec2 size,
                    Vec2 offset) const {
    Button& button =
        content::AddButton(scene, parent, name, std::string(), size, offset, art, clicks);
    content::ButtonLabel(button).gameObject().AddComponent<game::ExtraLabel>(text);
    return button;
  }
  Button& AddButton(GameObject& parent, const std::string& name, game::TextId text, Vec2 size,
                    Vec2 offset) const {
    return content::AddButton(scene, parent, name, text, size, offset, art, clicks);
  }
  // The line starts empty; its words come later from an ExtraLabel or from the page's SetLine
  // calls.
  engine::Text& AddLine(GameObject& parent, const std::string& name, Vec2 size, Vec2 offset,
                        float fontSize, Color color) const {
    GameObject& holder = content::AddWidget(scene, parent, name, {0.5f, 0.5f}, size, offset);
    return content::AddBoldLabel(holder, "", fontSize, color);
  }
  void AddCard(GameObject& parent, Vec2 size, Vec2 offset) const {
    GameObject& card = content::AddWidget(scene, parent, "Card", {0.5f, 0.5f}, size, offset);
    content::AddPicture(card, art.card, kCardColor, engine::Image::Type::Sliced);
  }
};

// A level's name over its record on the left, its four buttons on the right.
CustomLevelsPage::Row AddRow(const PageKit& kit, GameObject& list, size_t index) {
  // Object names count from 1: index 0 makes "CustomRow1" and "btnCustomPlay1". The listeners in
  // Wire count rows from 0.
  const std::string number = std::to_string(index + 1);
  const float y = kFirstRowY - kRowStep * float(index);
  GameObject& row = content::AddWidget(kit.scene, list, "CustomRow" + number, {0.5f, 0.5f},
                                       {1800, content::kTouchTarget}, {0, y});
  CustomLevelsPage::Row made;
  made.row = row;
  // Name and record share x and width, so with left alignment both start at the same edge. Their
  // offsets, 22 and -38, lie 60 apart, just over half their summed heights (57), so the boxes do
  // not overlap.
  engine::Text& name = kit.AddLine(row, "Name", {760, 70}, {-500, 22}, 48, Color::White());
  name.alignment = engine::TextAlignment::MiddleLeft;
  made.name = name;
  engine::Text& record = kit.AddLine(row, "Record", {760, 44}, {-500, -38}, 32, kTitleColor);
  record.alignment = engine::TextAlignment::MiddleLeft;
  made.record = record;
  auto at = [](int column) { return Vec2{kFirstRowButtonX + kRowButtonStep * float(column), 0}; };
  made.play = kit.AddButton(row, "btnCustomPlay" + number, game::TextId::kPlay, kRowButton, at(0));
  made.edit =
      kit.AddButton(row, "btnCustomEdit" + number, ExtraText::kEditLevel, kRowButton, at(1));
  made.share =
      kit.AddButton(row, "btnCustomShare" + number, ExtraText::kShareLevel, kRowButton, at(2));
  Button& remove =
      kit.AddButton(row, "btnCustomDelete" + number, ExtraText::kDeleteLevel, kRowButton, at(3));
  content::ButtonLabel(remove).SetColor(kWarningInk);
  made.remove = remove;
  return made;
}

// The rows, the empty-state line, and below them Back, New level and the page turns.
void AddList(const PageKit& kit, GameObject& panel, CustomLevelsPage& page) {
  // Rows, empty line and bottom bar all hang under this one object, so ShowPage hides the lot with
  // a single SetActive while the question is up.
  GameObject& list = content::AddStretchedWidget(kit.scene, panel, "CustomList");
  page.list = list;
  for (size_t index = 0; index < CustomLevelsPage::kRows; ++index)
    page.rows[index] = AddRow(kit, list, index);
  engine::Text& empty = kit.AddLine(list, "CustomEmpty", {1500, 240}, {0, 70}, 48, Color::White());
  empty.wrap = true;
  empty.gameObject().AddComponent<game::ExtraLabel>(ExtraText::kNoCustomLevels);
  page.emptyLine = empty;
  constexpr float kBottom = -380;
  page.back =
      kit.AddButton(list, "btnCustomBack", game::TextId::kBack, {440, 140}, {-560, kBottom});
  page.newLevel =
      kit.AddButton(list, "btnCustomNew", ExtraText::kNewLevel, {520, 140}, {-20, kBottom});
  // The page line at 580 is centred between the turn buttons at 420 and 740; with all three 150
  // wide, 10 is left on each side. The signs "<" and ">" need no translation, so they are plain
  // strings.
  page.previous = content::AddButton(kit.scene, list, "btnCustomPrevious", "<", {150, 140},
                                     {420, kBottom}, kit.art, kit.clicks);
  page.pageLine =
      kit.AddLine(list, "CustomPageLine", {150, 80}, {580, kBottom}, 44, Color::White());
  page.next = content::AddButton(kit.scene, list, "btnCustomNext", ">", {150, 140}, {740, kBottom},
                                 kit.art, kit.clicks);
}

// "Delete this level?" with its name, Yes and No; hidden until asked.
void AddConfirm(const PageKit& kit, GameObject& panel, CustomLevelsPage& page) {
  // A child of the panel and not of the list, or hiding the list would hide the question as well.
  GameObject& confirm = content::AddStretchedWidget(kit.scene, panel, "CustomConfirmDelete");
  kit.AddCard(confirm, {1200, 600}, {0, 0});
  engine::Text& question =
      kit.AddLine(confirm, "Question", {1100, 260}, {0, 110}, 64, Color::White());
  question.wrap = true;
  page.question = question;
  page.yes = kit.AddButton(confirm, "btnCustomYes", game::TextId::kYes, {400, 150}, {-250, -170});
  content::ButtonLabel(*page.yes).SetColor(kWarningInk);
  page.no = kit.AddButton(confirm, "btnCustomNo", game::TextId::kNo, {400, 150}, {250, -170});
  page.confirm = confirm;
  confirm.SetActive(false);
}

// Plays `level` as a custom level whose ways out come back to the menu; returns its template.
auto MenuLevelPlayer(engine::Scene& scene, const content::Art& art, const content::Run& run) {
  // `run` is copied into the callback, so the caller's need not live on. The page keeps the
  // returned template in played_ and destroys it when the next level is played.
  return [&scene, &art, run](const content::LevelData& level) -> GameObject& {
    GameObject& levelTemplate = content::AddCustomLevel(scene, art, run, level);
    content::StartLevel(run, levelTemplate);
    return levelTemplate;
  };
}

// The card over the menu (kSharedLevelCard, hidden) that offers the level of a link.
SharedLevelCard& AddSharedLevelCard(engine::Scene& scene, const content::Art& art,
                                    const content::Run& run, EditorSession& session) {
  // run.manager and run.menu are both dereferenced here, so they must be set before this is
  // called.
  const PageKit kit{scene, art, run.manager->GetComponent<engine::AudioSource>()};
  GameObject& holder = content::AddStretchedWidget(scene, *run.menu, kSharedLevelCard);
  // Over the whole menu, so that nothing under it takes a touch.
  auto& shade = content::AddScreenCover(scene, holder, "Shade").AddComponent<engine::Image>();
  shade.SetColor({0.02f, 0.02f, 0.05f, 0.8f});
  kit.AddCard(holder, {1300, 660}, {0, 0});
  auto& card = holder.AddComponent<SharedLevelCard>();
  card.session = session;
  card.title = kit.AddLine(holder, "Title", {1200, 90}, {0, 225}, 56, kTitleColor);
  card.title->wrap = true;
  card.levelName = kit.AddLine(holder, "LevelName", {1200, 100}, {0, 115}, 72, Color::White());
  card.detail = kit.AddLine(holder, "Detail", {1200, 130}, {0, -10}, 36, Color::White());
  card.detail->wrap = true;
  // Centres 420 apart and a width of 380 leave 40 between the three buttons.
  card.play = kit.AddButton(holder, "btnSharedPlay", game::TextId::kPlay, {380, 150}, {-420, -200});
  card.keep = kit.AddButton(holder, "btnSharedKeep", ExtraText::kKeepLevel, {380, 150}, {0, -200});
  card.cancel =
      kit.AddButton(holder, "btnSharedCancel", ExtraText::kCancel, {380, 150}, {420, -200});
  card.playLevel = MenuLevelPlayer(scene, art, run);
  card.Wire();
  // Hidden only after it is filled and wired; AddCustomLevelsPage then calls Open on the returned
  // card.
  holder.SetActive(false);
  return card;
}

// On the page the game runs in; outside a browser on the page set for links, with the file.
std::string ShareHere(engine::Scene& scene, const content::LevelData& level) {
  // An empty address is what marks running outside a browser.
  const std::string page = PageAddress();
  if (!page.empty()) return ShareLevel(scene, level, page, false);
  return ShareLevel(scene, level, SharePage(engine::Storage::ProcessEnvironment), true);
}

void WireSharing(engine::Scene& scene, EditorSession& session, CustomLevelsPage& page) {
  const engine::Ref<EditorSession> editing(&session);
  // The editor and the page share in the same way but tell the player differently: here the line
  // is stored in the session's shareNotice and Changed is called after it, while the page's
  // callback returns it for CustomLevelsPage::Share to show. The session is checked before
  // sharing, so nothing is shared once it is gone.
  session.shareLevel = [&scene, editing](const content::LevelData& level) {
    if (EditorSession* shared = editing.Get()) {
      shared->shareNotice = ShareHere(scene, level);
      shared->Changed();
    }
  };
  page.shareLevel = [&scene](const content::LevelData& level) { return ShareHere(scene, level); };
}

}  // namespace

// Call it after the menu itself is built: the selection panel and the buttons for the page and the
// editor are looked up in it, not made here. The returned panel is still hidden.
GameObject& AddCustomLevelsPage(engine::Scene& scene, const content::Art& art,
                                const content::Run& run, EditorSession& session) {
  const PageKit kit{scene, art, run.manager->GetComponent<engine::AudioSource>()};
  GameObject& menu = *run.menu;
  GameObject& panel = content::AddStretchedWidget(scene, menu, kCustomPanel);
  panel.SetActive(false);  // before the page, which lists as it shows
  auto& page = panel.AddComponent<CustomLevelsPage>();
  page.session = session;
  page.selection = engine::Require(menu.FindChild(content::kSelectionPanel), "the level selection");
  engine::Text& title = kit.AddLine(panel, "Title", {1400, 160}, {0, 420}, 80, Color::White());
  title.gameObject().AddComponent<game::ExtraLabel>(ExtraText::kCustomLevelsTitle);
  page.notice = kit.AddLine(panel, "CustomNotice", {1700, 70}, {0, 320}, 36, kTitleColor);
  page.notice->wrap = true;
  AddList(kit, panel, page);
  AddConfirm(kit, panel, page);
  page.playLevel = MenuLevelPlayer(scene, art, run);
  // Must follow AddList and AddConfirm, as Wire passes each button through Require. playLevel and
  // shareLevel are looked up only at a click, so sharing can be set after it.
  page.Wire();
  WireSharing(scene, session, page);
  // The page keeps the data folder in the browser's storage: the custom levels in it too.
  if (session.customLevels)
    session.customLevels->storage().SetOnChange([&scene] { scene.storage().ReportChange(); });
  // A page opened from a level's link offers it at once.
  AddSharedLevelCard(scene, art, run, session).Open(PageAddress());

  const engine::Ref<CustomLevelsPage> shown(&page);
  const engine::Ref<GameObject> selection = page.selection;
  // The counterpart of the page's Back: the selection is hidden, then the panel shown, and its
  // OnEnable lists the folder afresh.
  content::PanelButton(menu, content::kSelectionPanel, content::kCustomButton)
      .onClick.AddListener([shown, selection] {
        if (GameObject* from = selection.Get()) from->SetActive(false);
        if (CustomLevelsPage* to = shown.Get()) to->gameObject().SetActive(true);
      });
  const engine::Ref<EditorSession> editing(&session);
  // The main panel's editor button goes straight to a new level, without passing through the
  // custom levels page.
  content::PanelButton(menu, content::kMainPanel, content::kEditorButton)
      .onClick.AddListener([editing] {
        if (EditorSession* opened = editing.Get()) opened->OpenNew();
      });
  return panel;
}

}  // namespace editor
