// The game in a window (under a virtual display): the first frames after the opening show
// the map with each team's colour on its first base.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "battle/GameManager.h"
#include "content/Art.h"
#include "content/LevelFile.h"
#include "content/Run.h"
#include "opponent/IAADICIONAL.h"
#include "platform/Scene.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/render/Camera.h"

namespace fs = std::filesystem;

TEST(Desktop, ScreenshotShowsTheTeamsOnTheirFirstBases) {
  if (!engine::SdlBackend::DisplayAvailable())
    GTEST_SKIP() << "no display: Xvfb could not start here";
  fs::path folder =
      fs::temp_directory_path() / ("conquista-desktop-" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  engine::Scene scene;
  scene.log().SetEcho(false);
  scene.storage().SetDataDirectory(folder);
  std::string error;
  std::vector<content::LevelData> levels = content::LoadCampaign(error);
  ASSERT_FALSE(levels.empty()) << error;
  content::Art art = content::MakeArt();
  content::Run run = content::BuildRun(scene, art, {levels.front()});
  content::StartLevel(run, *run.levels[0]);

  engine::DesktopOptions options;
  options.screenshot = (folder / "shot.png").string();
  options.frames = 120;  // past the opening
  if (engine::SdlBackend::Run(scene, art.atlas, &art.font, options, error) != 0) {
    fs::remove_all(folder);
    if (error.rfind("SDL", 0) == 0) GTEST_SKIP() << "no window with OpenGL ES here: " << error;
    FAIL() << error;
  }

  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(options.screenshot.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  auto* director = scene.Find("GameManager")->GetComponent<game::GameManager>();
  auto* camera = scene.FindGameObjectsWithTag("MainCamera").front()->GetComponent<engine::Camera>();
  // Just below the troop count, inside the pentagon.
  auto colourAt = [&](engine::GameObject& base) {
    engine::Vec2 at = camera->WorldToScreenPoint(base.position() + engine::Vec2{-0.3f, -0.45f});
    int x = int(at.x), y = height - 1 - int(at.y);  // image rows start at the top
    const unsigned char* p = pixels + (size_t(y) * size_t(width) + size_t(x)) * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  auto human = colourAt(*director->Base1);
  EXPECT_GT(human[2], human[0] + 30) << "the human base glows blue";
  auto* opponent = scene.Find("IA1")->GetComponent<game::IAADICIONAL>();
  auto computer = colourAt(*opponent->BaseInicial);
  EXPECT_GT(computer[0], computer[2] + 30) << "the computer's base glows orange";
  stbi_image_free(pixels);
  fs::remove_all(folder);
}
