/*
 * Draws the selected base or, with none selected, the level, and turns button presses into edits
 * on the session's document. The press handlers touch no widget: an edit that changes something
 * moves the session's revision on, and LateUpdate redraws through Refresh when that differs from
 * the revision last drawn. Layout runs downwards from the swatches, whose row count decides where
 * ShowBase stacks the rows below them.
 */
#include "editor/EditorSidePanel.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "content/TeamShapes.h"
#include "editor/EditorSession.h"
#include "editor/PanelLook.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace editor {

namespace {

constexpr engine::Color kNeutralColor{0.62f, 0.62f, 0.66f, 1};

// A widget of the column whose top edge sits `top` below the panel's.
void PlaceRow(engine::GameObject& row, float top, float height) {
  // The position is the row's centre and y grows upwards: a row 112 high whose top is at 196 sits
  // at y = -196 - 56 = -252.
  row.SetLocalPosition({0, -top - height / 2});
}

std::string Seconds(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(seconds));
  return text;
}

// The shape the level gives the team: the human team's first, then the computer teams' in
// their order.
size_t ShapeOf(const std::vector<content::LevelTeam>& teams, size_t team) {
  if (teams[team].human) return size_t(content::TeamShapeAt(0));
  // Counts the computer teams before this one, so the human team's place in the list does not
  // matter. For computer, human, computer, team 1 asks TeamShapeAt for 0, team 0 for 1 and team 2
  // for 2.
  size_t before = 0;
  for (size_t other = 0; other < team; ++other) before += teams[other].human ? 0 : 1;
  return size_t(content::TeamShapeAt(1 + before));
}

}  // namespace

std::optional<size_t> EditorSidePanel::Base() const {
  return session->selected();
}

std::optional<size_t> EditorSidePanel::Team() const {
  // Nothing comes back both when no base is selected and when the selected base is neutral, so the
  // team handlers do nothing in either case.
  const std::optional<size_t> base = Base();
  return base ? session->document().OwnerOf(*base) : std::nullopt;
}

// The one way the base handlers reach the document. With nothing selected it returns false without
// running the edit; otherwise the edit's own result decides whether the revision moves on.
bool EditorSidePanel::EditBase(const std::function<bool(EditorDocument&, size_t)>& edit) {
  const std::optional<size_t> base = Base();
  if (!base) return false;
  return session->Edit([&](EditorDocument& document) { return edit(document, *base); });
}

void EditorSidePanel::ChooseOwner(std::optional<size_t> team) {
  EditBase([team](EditorDocument& document, size_t base) { return document.SetOwner(base, team); });
}

void EditorSidePanel::AddTeam() {
  EditBase([](EditorDocument& document, size_t base) { return document.AddTeam(base); });
}

void EditorSidePanel::StepTroops(int steps) {
  // The step is signed and starts from the count the document holds at that moment: from 120, one
  // step up asks for 170. The sum is not limited here, and SetTroops' result says whether anything
  // changed.
  EditBase([steps](EditorDocument& document, size_t base) {
    return document.SetTroops(base, document.Level().bases[base].Ntropas + steps * kTroopsStep);
  });
}

void EditorSidePanel::StepCap(int steps) {
  EditBase([steps](EditorDocument& document, size_t base) {
    return document.SetCap(base, document.Level().bases[base].MaxTropas + steps * kCapStep);
  });
}

void EditorSidePanel::ChooseAbility(std::optional<size_t> ability) {
  EditBase([ability](EditorDocument& document, size_t base) {
    if (!ability) return document.SetAbility(base, std::nullopt);
    // The index counts codes, not buttons: the random draw is the empty optional, so index 0 is
    // the first code. at() throws for an index past the last code.
    return document.SetAbility(base, content::kAbilityCodes.at(*ability));
  });
}

void EditorSidePanel::DeleteBase() {
  EditBase([](EditorDocument& document, size_t base) { return document.DeleteBase(base); });
}

void EditorSidePanel::StepThinking(int steps) {
  const std::optional<size_t> team = Team();
  if (!team) return;
  session->Edit([&](EditorDocument& document) {
    const float now = document.Level().teams[*team].TimeThink;
    return document.SetThinkingTime(*team, now + float(steps) * kThinkingStep);
  });
}

void EditorSidePanel::RemoveTeam() {
  const std::optional<size_t> team = Team();
  if (!team) return;
  session->Edit([&](EditorDocument& document) { return document.RemoveTeam(*team); });
}

void EditorSidePanel::UseThisView() {
  const std::optional<content::LevelCamera> view = ViewShown();
  if (!view) return;
  session->Edit([&](EditorDocument& document) { return document.SetCamera(view); });
}

void EditorSidePanel::AutomaticFraming() {
  session->Edit([](EditorDocument& document) { return document.SetCamera(std::nullopt); });
}

std::optional<content::LevelCamera> EditorSidePanel::ViewShown() {
  // When set, currentView has the final word: if it returns nothing, UseThisView makes no edit and
  // the camera search below is not tried.
  if (currentView) return currentView();
  engine::GameObject& root = session->gameObject();
  for (engine::GameObject* object : scene().FindGameObjectsWithTag("MainCamera")) {
    const auto* camera = object->GetComponent<engine::Camera>();
    // Other cameras in the scene may carry the same tag, so only one under the editor's root
    // counts.
    if (camera == nullptr || !object->IsDescendantOf(root)) continue;
    // The zoom's limits stay the level's, widened to take the view in.
    content::LevelCamera view = session->document().Level().camera;
    view.center = object->position();
    view.size = camera->orthographicSize();
    view.zoomOutMax = std::max(view.zoomOutMax, view.size);
    return view;
  }
  return std::nullopt;
}

void EditorSidePanel::Refresh() {
  // Recorded before drawing, so a change made while the panel draws still differs from shown_ and
  // brings another refresh.
  shown_ = session->revision();
  const std::optional<size_t> base = Base();
  basePanel->SetActive(base.has_value());
  levelPanel->SetActive(!base.has_value());
  if (base)
    ShowBase(*base);
  else
    ShowLevel();
}

void EditorSidePanel::ShowBase(size_t base) {
  const EditorDocument& document = session->document();
  const content::LevelBase& shown = document.Level().bases[base];
  const std::optional<size_t> team = document.OwnerOf(base);
  const bool computer = team && !document.Level().teams[*team].human;
  baseName->SetText(shown.name);
  troops->SetText(std::to_string(shown.Ntropas));
  cap->SetText(std::to_string(shown.MaxTropas));
  for (size_t choice = 0; choice < kAbilityChoices; ++choice) {
    // Choice 0 is the random draw, which shifts the codes by one: choice 1 reads kAbilityCodes[0].
    const std::string_view code = choice == 0 ? "" : content::kAbilityCodes[choice - 1];
    ShowButton(*btnAbilities[choice], true, shown.ability == code);
  }
  const size_t rows = ShowSwatches(base);
  // A team's first base stays until the team has another or goes.
  ShowButton(*btnDelete, !team.has_value());
  // These flags must be set before the loop below, which skips inactive rows and so closes the gap
  // a hidden team row would leave.
  teamRow->SetActive(computer);
  btnRemoveTeam->gameObject().SetActive(computer);
  if (computer) thinking->SetText(Seconds(document.Level().teams[*team].TimeThink));

  // With two rows of swatches the first top is 16 + 56 + 6 + 2 * 118 = 314, and each active row
  // moves it on by 118: troops at 314, cap at 432, ability at 550. With the team row hidden, the
  // last row takes 668.
  float top = kTopMargin + kTitleHeight + kRowGap + float(rows) * (kRowHeight + kRowGap);
  for (engine::GameObject* row :
       {troopsRow.Get(), capRow.Get(), abilityRow.Get(), teamRow.Get(), lastRow.Get()}) {
    if (!row->activeSelf()) continue;
    PlaceRow(*row, top, kRowHeight);
    top += kRowHeight + kRowGap;
  }
}

// Neutral, every team in the level's order, then a new team while there is room for one.
size_t EditorSidePanel::ShowSwatches(size_t base) {
  const EditorDocument& document = session->document();
  const std::vector<content::LevelTeam>& teams = document.Level().teams;
  const std::optional<size_t> owner = document.OwnerOf(base);
  std::vector<engine::Button*> shown{btnNeutral.Get()};
  // A team's base cannot go neutral: the team would start with none.
  ShowSwatch(*btnNeutral, kNeutralColor, !owner.has_value());
  // Buttons exist for the full number of teams, and those past the level's count are hidden. The
  // order of `shown` matters below: neutral is 0, team n is n + 1, and the new team comes last.
  for (size_t team = 0; team < kMaxTeams; ++team) {
    engine::Button& swatch = *btnTeams[team];
    swatch.gameObject().SetActive(team < teams.size());
    if (team >= teams.size()) continue;
    ShowSwatch(swatch, teams[team].color, true);
    if (engine::GameObject* mark = swatch.gameObject().FindChild("Shape"))
      ShowShape(*mark->GetComponent<engine::Image>(), team);
    shown.push_back(&swatch);
  }
  const bool room = teams.size() < kMaxTeams;
  btnNewTeam->gameObject().SetActive(room);
  if (room) {
    ShowButton(*btnNewTeam, !owner.has_value());
    shown.push_back(btnNewTeam.Get());
  }
  // Five columns share 520 less four gaps of 6, so a swatch is 99.2 wide. The first centre is at x
  // = -210.4, each next one 105.2 further right, and the third lands on 0.
  const float width = (kWidth - float(kSwatchColumns - 1) * kRowGap) / float(kSwatchColumns);
  for (size_t index = 0; index < shown.size(); ++index) {
    const size_t column = index % kSwatchColumns, row = index / kSwatchColumns;
    const float x = -kWidth / 2 + width / 2 + float(column) * (width + kRowGap);
    const float top = kTopMargin + kTitleHeight + kRowGap + float(row) * (kRowHeight + kRowGap);
    shown[index]->gameObject().SetLocalPosition({x, -top - kRowHeight / 2});
    // The new team's swatch has index teams.size() + 1, which matches no existing owner, so its
    // mark stays off.
    if (engine::GameObject* mark = shown[index]->gameObject().FindChild("Chosen"))
      mark->SetActive(index == 0 ? !owner : (owner && *owner == index - 1));
  }
  // Rounds up to whole rows: five swatches give 9 / 5 = 1, six give 10 / 5 = 2.
  return (shown.size() + kSwatchColumns - 1) / kSwatchColumns;
}

void EditorSidePanel::ShowLevel() {
  const std::vector<content::LevelTeam>& teams = session->document().Level().teams;
  teamCount->SetText(Say(scene(), game::ExtraText::kEditorTeams) + ": " +
                     std::to_string(teams.size()));
  for (size_t team = 0; team < kMaxTeams; ++team) {
    engine::Image& swatch = *teamSwatches[team];
    swatch.gameObject().SetActive(team < teams.size());
    if (team >= teams.size()) continue;
    swatch.SetColor(teams[team].color.WithAlpha(1));
    ShowShape(swatch, team);
  }
  // Automatic framing has no flag of its own: a camera equal to a default-constructed one counts
  // as automatic, so exactly one of the two buttons is shown as chosen.
  const bool automatic = session->document().Level().camera == content::LevelCamera{};
  ShowButton(*btnUseView, true, !automatic);
  ShowButton(*btnAutoFraming, true, automatic);
}

void EditorSidePanel::ShowShape(engine::Image& picture, size_t team) const {
  // `team` must be an index into the level's teams, since ShapeOf reads that entry unchecked.
  picture.SetSprite(teamShapes[ShapeOf(session->document().Level().teams, team)]);
}

void EditorSidePanel::LateUpdate() {
  // Several edits in one frame cost a single redraw. OnEnable resets shown_ to the largest
  // uint64_t, so a panel that was switched off redraws on its next LateUpdate even if the revision
  // stood still.
  if (session && session->revision() != shown_) Refresh();
}

void EditorSidePanel::VisitRefs(engine::RefVisitor& visit) {
  // A Ref added to the class has to be added here as well; the arrays go in one element at a time.
  visit(session)(basePanel)(
      baseName)(troops)(cap)(thinking)(btnNeutral)(btnNewTeam)(btnDelete)(btnRemoveTeam)(troopsRow)(capRow)(abilityRow)(teamRow)(lastRow)(levelPanel)(teamCount)(btnUseView)(btnAutoFraming);
  for (auto& button : btnTeams) visit(button);
  for (auto& button : btnAbilities) visit(button);
  for (auto& swatch : teamSwatches) visit(swatch);
}

}  // namespace editor
