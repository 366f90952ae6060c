#include "XvfbEnvironment.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "render/XvfbServer.hpp"

namespace render_test {
namespace {

// Started by the first test that asks for the display (tests without a window never start it) and
// stopped after the last test.
class XvfbEnvironment : public ::testing::Environment {
 public:
  void EnsureStarted() {
    if (tried_) return;
    tried_ = true;
    if (!render::XvfbServer::Available()) {
      problem_ = "Xvfb is not installed";
      return;
    }
    server_ = render::XvfbServer::Start(&problem_);
    if (server_) {
      server_->UseForThisProcess();
      display_ = server_->Display();
    }
  }
  void TearDown() override {
    server_.reset();
    display_.clear();
  }

  bool tried_ = false;

  std::unique_ptr<render::XvfbServer> server_;
  std::string display_;
  std::string problem_;
};

XvfbEnvironment* Instance() {
  // Owned by GoogleTest once registered.
  static XvfbEnvironment* environment =
      static_cast<XvfbEnvironment*>(::testing::AddGlobalTestEnvironment(new XvfbEnvironment));
  return environment;
}

[[maybe_unused]] const XvfbEnvironment* const kRegistered = Instance();

}  // namespace

const std::string& Display() {
  Instance()->EnsureStarted();
  return Instance()->display_;
}
const std::string& DisplayProblem() {
  return Instance()->problem_;
}

}  // namespace render_test
