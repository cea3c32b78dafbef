// A text field in a running game, driven by a scenario's taps, typing and keys: while it
// is edited its keys pause nothing and set no speed; once the edit ends they do again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "ScenarioFixtures.h"
#include "content/Art.h"
#include "content/Widgets.h"
#include "platform/Scene.h"
#include "platform/ui/TextField.h"

using nlohmann::json;

namespace {

struct FieldRun {
  Outcome outcome;
  std::map<int64_t, std::string> textAt;  // the field's text after each frame
  std::vector<std::string> submits;
};

// The duel, with a field named "Nombre" laid over the top of its screen from the first frame.
FieldRun PlayWithField(const std::string& actions, const std::string& dump, int frames) {
  FieldRun run;
  std::string text = WithLevel(R"("frames": )" + std::to_string(frames) + R"(, "actions": )" +
                               actions + R"(, "dump": )" + dump);
  auto scenario = app::ParseScenario(text, "test.json", run.outcome.error);
  if (!scenario) {
    run.outcome.code = 2;
    return run;
  }
  const content::Art art = content::MakeArt();
  engine::TextField* field = nullptr;
  std::ostringstream out;
  run.outcome.code = app::RunScenario(
      *scenario, out, run.outcome.error,
      [&](engine::Scene& scene, int64_t frame) {
        if (field == nullptr) {
          engine::GameObject& canvas =
              content::AddScreenCanvas(scene, scene.CreateObject("Editor"), "Canvas", 50);
          field = &content::AddTextField(scene, canvas, "Nombre", {700, 100}, {0, 400}, art, 50);
          field->onSubmit.AddListener(
              [&run](const std::string& submitted) { run.submits.push_back(submitted); });
        }
        run.textAt[frame] = field->text();
      },
      &art);
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.outcome.lines.push_back(json::parse(line));
  return run;
}

}  // namespace

TEST(TextFieldScenario, TheFieldBeingEditedTakesTypingAndKeysThatOtherwisePauseAndSpeedUp) {
  // The opening lasts 90 frames; the tap comes down at 100 and lifts at 101.
  FieldRun run = PlayWithField(R"([
      {"frame": 100, "touch": "Nombre"},
      {"frame": 103, "type": "Mi nivelx"},
      {"frame": 104, "key": "Backspace"},
      {"frame": 105, "key": "2"}, {"frame": 105, "key": "P"},
      {"frame": 106, "key": "Escape"},
      {"frame": 110, "touch": "Nombre"},
      {"frame": 112, "type": "Duelx"},
      {"frame": 113, "type": "o"}, {"frame": 113, "key": "Backspace"},
      {"frame": 114, "key": "Enter"},
      {"frame": 120, "key": "2"},
      {"frame": 125, "key": "Escape"}])",
                               "[106, 114, 120, 125]", 130);
  ASSERT_EQ(run.outcome.code, 0) << run.outcome.error;
  EXPECT_EQ(run.textAt[103], "Mi nivelx");
  EXPECT_EQ(run.textAt[104], "Mi nivel");
  EXPECT_EQ(run.textAt[106], "") << "Escape brings back the text the edit began with";
  EXPECT_EQ(run.textAt[113], "Duelo") << "a frame's Backspaces erase before its text enters";
  EXPECT_THAT(run.submits, ::testing::ElementsAre("Duelo"));
  ASSERT_EQ(run.outcome.lines.size(), 4u);
  const struct {
    bool paused;
    int speed;
  } expected[] = {{false, 1}, {false, 1}, {false, 2}, {true, 2}};
  for (size_t i = 0; i < run.outcome.lines.size(); ++i) {
    const json& line = run.outcome.lines[i];
    EXPECT_EQ(line["paused"], expected[i].paused) << line["frame"];
    EXPECT_EQ(line["speed"], expected[i].speed) << line["frame"];
  }
}
