#pragma once

// Shared by the scenario tests: a tiny level and a way to play a scenario's text.
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Scenario.h"
#include "app/ScenarioRunner.h"

// A tiny level: the human team against one opponent, one neutral base between them.
inline const char* kDuel = R"({
  "name": "Duel",
  "teams": [
    {"name": "Jugador1", "human": true, "color": "#2E86FF", "firstBase": "B1"},
    {"name": "IA1", "color": "#E69F00", "firstBase": "B2", "TimeThink": 3}
  ],
  "bases": [
    {"name": "B1", "position": [-4, 0]},
    {"name": "B2", "position": [4, 0], "Ntropas": 50},
    {"name": "B3", "position": [0, 3], "Ntropas": 20}
  ]
})";

inline std::string WithLevel(const std::string& rest) {
  return std::string("{\"level\": ") + kDuel + ", " + rest + "}";
}

struct Outcome {
  int code;
  std::string error;
  std::vector<nlohmann::json> lines;
};

inline Outcome Play(const std::string& text) {
  Outcome outcome;
  auto scenario = app::ParseScenario(text, "test.json", outcome.error);
  if (!scenario) {
    outcome.code = 2;
    return outcome;
  }
  std::ostringstream out;
  outcome.code = app::RunScenario(*scenario, out, outcome.error);
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);)
    outcome.lines.push_back(nlohmann::json::parse(line));
  return outcome;
}
