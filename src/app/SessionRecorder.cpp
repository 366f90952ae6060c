#include "app/SessionRecorder.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "app/ScriptNumbers.hpp"
#include "app/TemplateSceneSource.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/UiSystem.hpp"

namespace app {

// The script as it is written: the lines of the frame about to run (or running), then the file.
struct SessionRecorder::Book {
  struct Line {
    std::string text;
    bool input = false;  // a pointer or back-key line
    bool move = false;
  };

  Book(platform::Engine& e, std::ostream& o) : engine(e), out(o) {}

  platform::Engine& engine;
  std::ostream& out;
  std::vector<Line> frame;  // the lines of the frame at FrameCount()
  bool inFrame = false;
  glm::vec2 lastFed{-1.0f};  // the pointer's position as the replay will have it
  bool fingerDown = false;
  size_t bytes = 0;
  int inexact = 0;

  bool Playing() const { return engine.ActiveSceneIndex() == GameScenes::kGame; }
  std::string At() const { return "at " + ScriptTime(engine.GetTime().FrameCount()) + " "; }

  void Add(std::string command, bool input = false, bool move = false) {
    frame.push_back({At() + command, input, move});
  }

  std::string Position(glm::vec2 pixels) {
    const glm::ivec2 screen = engine.GetInput().ScreenSize();
    const ScreenShare x = ScriptScreenShare(pixels.x, screen.x), y = ScriptScreenShare(pixels.y, screen.y);
    if (!x.exact || !y.exact) ++inexact;
    return x.text + " " + y.text;
  }

  void Fed(const platform::Input::Fed& fed) {
    if (!Playing()) return;
    using Kind = platform::Input::Fed::Kind;
    switch (fed.kind) {
      case Kind::Down:
        lastFed = fed.position;
        fingerDown = true;
        return Add("press " + Position(fed.position), true);
      case Kind::Move:
        // Moves fed one after another apply together, so the last of them is all the game sees; a
        // move to where the pointer already is changes nothing. Nor does a mouse moving with no
        // button held and nothing else waiting: the game reads the position only on a press, while
        // held and on a release, and the next press brings its own.
        if (fed.position == lastFed) return;
        if (!fingerDown && engine.GetInput().PendingPointerEvents() == 1) return;
        lastFed = fed.position;
        if (!frame.empty() && frame.back().move) frame.pop_back();
        return Add("move " + Position(fed.position), true, true);
      case Kind::Up:
        fingerDown = false;
        return Add("release", true);
      case Kind::Back:
        return Add("back", true);
    }
  }

  // An edit that a press of this frame ended is typed before that press, where the replay's `type`
  // can end it; one ended between frames (the enter key, a script) goes where it came.
  void EditEnded(const std::string& text) {
    if (!Playing()) return;
    std::string typed = text;
    std::replace_if(
        typed.begin(), typed.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    if (typed != text || typed.starts_with(' ') || typed.starts_with('\t')) ++inexact;
    Line line{At() + "type " + typed};
    auto at = inFrame ? std::find_if(frame.begin(), frame.end(), [](const Line& l) { return l.input; })
                      : frame.end();
    frame.insert(at, std::move(line));
  }

  void Heard(std::string_view ev, const nlohmann::json& fields) {
    if (ev != "ad" || fields.value("op", "") != "Rewarded" || !fields.value("held", false) || !Playing())
      return;
    Add(fields.value("granted", false) ? "reward true" : "reward false");
  }

  void Write() {
    for (const Line& line : frame) {
      out << line.text << '\n';
      bytes += line.text.size() + 1;
    }
    if (!frame.empty()) out.flush();
    frame.clear();
  }
};

SessionRecorder::SessionRecorder(platform::Engine& engine, std::ostream& out,
                                 const std::vector<ScriptOption>& options, std::function<void()> answerHeld)
    : engine_(engine), book_(std::make_shared<Book>(engine, out)), answerHeld_(std::move(answerHeld)) {
  out << "# A recorded session of throwline. Replay it on the same data from the same saves, such as a\n"
         "# fresh data folder: throwline --headless --data-dir NEW_FOLDER --script THIS_FILE\n";
  for (const ScriptOption& option : options) out << "option " << option.name << " " << option.value << '\n';
  out.flush();
  std::weak_ptr<Book> book = book_;
  engine_.GetInput().SetFeedObserver([book](const platform::Input::Fed& fed) {
    if (auto alive = book.lock()) alive->Fed(fed);
  });
  if (auto* ui = engine_.Service<platform::UiSystem>()) {
    ui->SetEditObserver([book](const std::string& text) {
      if (auto alive = book.lock()) alive->EditEnded(text);
    });
  }
  engine_.GetTrace().AddListener([book](std::string_view ev, const nlohmann::json& fields) {
    if (auto alive = book.lock()) alive->Heard(ev, fields);
  });
}

SessionRecorder::~SessionRecorder() {
  engine_.GetInput().SetFeedObserver({});
  if (auto* ui = engine_.Service<platform::UiSystem>()) ui->SetEditObserver({});
}

void SessionRecorder::BeforeFrame() {
  if (answerHeld_) answerHeld_();
  book_->inFrame = true;
}

void SessionRecorder::AfterFrame() {
  book_->inFrame = false;
  book_->Write();
}

void SessionRecorder::ButtonCommand(const std::string& handler) {
  if (book_->Playing()) book_->Add("button " + handler);
}

void SessionRecorder::Finish() {
  book_->inFrame = false;
  book_->Add("quit");
  book_->Write();
  if (book_->bytes > kMaxScriptBytes) {
    engine_.Log().Error("--record: the recording has " + std::to_string(book_->bytes) +
                        " bytes of input, more than the " + std::to_string(kMaxScriptBytes >> 20) +
                        " MiB that --script reads");
  }
  if (book_->inexact > 0) {
    engine_.Log().Error("--record: " + std::to_string(book_->inexact) +
                        " inputs could not be written exactly; the replay may differ from them on");
  }
}

int SessionRecorder::Inexact() const {
  return book_->inexact;
}

}  // namespace app
