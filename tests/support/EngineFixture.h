#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

// Records lifecycle calls into a shared journal.
struct Journal {
  std::vector<std::string> lines;
  void Add(std::string s) { lines.push_back(std::move(s)); }
  int Count(const std::string& s) const {
    int n = 0;
    for (auto& l : lines) n += l == s;
    return n;
  }
};

// A headless engine on the simulated clock with one empty scene and no preference file.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qf::EngineOptions o;
    o.persistPreferences = false;
    engine = std::make_unique<qf::Engine>(o);
    scene = &engine->Scenes().CreateScene("Test");
  }
  void TearDown() override { engine.reset(); }

  qf::GameObject* Make(const std::string& name) { return scene->CreateGameObject(name); }

  Journal j;  // outlives the engine: components write to it until they are destroyed
  std::unique_ptr<qf::Engine> engine;
  qf::Scene* scene = nullptr;
};
