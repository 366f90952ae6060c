#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "XvfbEnvironment.hpp"
#include "render/Renderer.hpp"
#include "render/Window.hpp"

namespace render_test {

// A hidden window on the private display with a renderer on its context. Tests using it are
// skipped when there is no display.
class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Display().empty()) GTEST_SKIP() << "no X display: " << DisplayProblem();
    render::WindowOptions options;
    options.visible = visible_;
    options.maxFps = 0;
    options.vsync = false;
    options.windowSize = windowSize_;
    window_ = std::make_unique<render::Window>(options);
    renderer_ = std::make_unique<render::Renderer>();
    PinGraphicsLibraries();
  }
  void TearDown() override {
    renderer_.reset();
    window_.reset();
  }

  glm::ivec2 windowSize_{540, 960};
  bool visible_ = false;
  std::unique_ptr<render::Window> window_;
  std::unique_ptr<render::Renderer> renderer_;
};

}  // namespace render_test
