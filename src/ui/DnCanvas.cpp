/*
 * Answers the back key and shows short floating messages. The back key leads either to the
 * framework's own exit dialog or to the built-in panel, whose active state is the only record that
 * the game was paused here, so opening and closing both test it. A message passes through the
 * repeat check, translation and copying of the template before AnimateTip() hands the copy to the
 * tweens, which destroy it at the end.
 */
#include "ui/DnCanvas.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Localization.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "presentation/SlowMotionManager.hpp"
#include "services/AdsManager.hpp"
#include "services/PublisherFramework.hpp"

namespace game {

namespace {

constexpr float kTipRiseY = 100.0f;
constexpr float kTipLeaveY = 300.0f;
constexpr float kTipMoveSeconds = 0.3f;
// Counted from the tip's start, not from the end of its rise: it rises until 0.3 s, rests until
// 0.5 s, then leaves and fades until 0.8 s.
constexpr float kTipStaySeconds = 0.5f;
constexpr float kTipFadeAlpha = 0.3f;

}  // namespace

void DnCanvas::Describe(platform::FieldBuilder<DnCanvas>& f) {
  f.Field("exitObj", &DnCanvas::exitObj)
      .Field("p_tip", &DnCanvas::p_tip)
      .Operation("OnClickClose", &DnCanvas::OnClickClose)
      .Operation("OnCloseGame", &DnCanvas::OnCloseGame);
}

void DnCanvas::Update() {
  if (GetEngine().GetInput().BackKey()) OnBackKey();
}

bool DnCanvas::IsExitPanelShown() const {
  const platform::Object* panel = exitObj.Get();
  return panel && panel->ActiveSelf();
}

void DnCanvas::OnBackKey() {
  PublisherFramework& framework = PublisherFramework::Get(GetEngine());
  platform::Logger& log = GetEngine().Log();
  if (framework.IsSupportExit()) {
    log.Info("---IsSupportExit");
    framework.OpenExitDialog();
    return;
  }
  log.Info("---Not SupportExit");
  platform::Object* panel = exitObj.Get();
  if (!panel || IsExitPanelShown()) return;  // one panel, one pause, one ad
  panel->SetActive(true);
  Single<SlowMotionManager>().Pause();
  framework.OpenAd(placements::kExit);
}

void DnCanvas::OnClickClose() {
  // With no panel open there is no pause to undo, so Resume() must not run. Passing this test also
  // proves that exitObj is set for the next line.
  if (!IsExitPanelShown()) return;
  exitObj.Get()->SetActive(false);
  Single<SlowMotionManager>().Resume();
}

void DnCanvas::OnCloseGame() {
  GetEngine().Log().Info("Exit game");
  GetEngine().RequestQuit();
}

void DnCanvas::PopTip(const std::string& txt_tip) {
  platform::Engine& engine = GetEngine();
  const double now = engine.GetTime().ScaledTime();
  // Shown at 10.0 s, a text is dropped at 10.2 s but accepted at 10.4 s. A dropped repeat leaves
  // cur_time alone, so the window runs from the last accepted request. Only the latest text is
  // remembered: a different one in between lets the first through again.
  if (txt_tip == cur_tip && now - cur_time < kTipRepeatWindow) return;
  cur_tip = txt_tip;
  cur_time = now;  // taken now, so that a repeat in this very frame is caught too
  const platform::Object* original = p_tip.Get();
  if (!original) {
    engine.Log().Error("DnCanvas: no tip template for \"" + txt_tip + "\"");
    return;
  }
  std::string shown = txt_tip;
  if (auto* localization = engine.Service<platform::Localization>()) {
    // An empty translation leaves the text as it was given.
    if (std::string translated = localization->Translate(txt_tip); !translated.empty()) shown = translated;
  }
  engine.Log().Info("Tip: " + shown);
  platform::Object& tip = GetScene().Instantiate(*original, original->Parent());
  if (auto* text = tip.GetComponentInChildren<platform::Text>(true)) text->SetText(shown);
  tip.SetActive(true);
  AnimateTip(tip);
}

void DnCanvas::AnimateTip(platform::Object& tip) {
  auto* rect = tip.GetComponent<platform::RectTransform>();
  auto* ui = GetEngine().Service<platform::UiSystem>();
  if (!rect || !ui) {
    // Without a rectangle or the UI system nothing can be animated, so the tip stands still for
    // the same 0.8 s and is then destroyed.
    GetScene().Destroy(tip, kTipStaySeconds + kTipMoveSeconds);
    return;
  }
  platform::Tweens& tweens = ui->GetTweens();
  // The callbacks run later, when the canvas or the tip may be gone. They capture references and
  // look them up again rather than holding pointers.
  platform::Ref<DnCanvas> self = SelfRef<DnCanvas>();
  platform::Ref<platform::Object> tipRef = tip.SelfRef();
  tweens.MoveAnchoredY(*rect, kTipRiseY, kTipMoveSeconds).OnStart([self, tipRef] {
    DnCanvas* canvas = self.Get();
    platform::Object* shown = tipRef.Get();
    if (!canvas || !shown) return;
    shown->SetActive(true);
    canvas->GetEngine().Log().Info("time:" + std::to_string(canvas->GetEngine().GetTime().ScaledTime()));
  });
  if (auto* image = tip.GetComponent<platform::Image>())
    tweens.Fade(*image, kTipFadeAlpha, kTipMoveSeconds).Delay(kTipStaySeconds);
  tweens.MoveAnchoredY(*rect, kTipLeaveY, kTipMoveSeconds).Delay(kTipStaySeconds).OnComplete([self, tipRef] {
    DnCanvas* canvas = self.Get();
    platform::Object* shown = tipRef.Get();
    if (canvas && shown) canvas->GetScene().Destroy(*shown);
  });
}

}  // namespace game
