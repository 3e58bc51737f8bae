/*
 * Builds the whole advertising widget tree once, in the constructor, and keeps raw pointers to the
 * parts that are driven later. Panel makes a coloured box under the canvas, while Label and
 * ButtonOn hang texts and buttons below a given parent, so parents must be created before their
 * children. The overlay's scene owns the objects, so the pointers are good only as long as the
 * overlay lives. No click behaviour is attached here.
 */
#include "game/ads/house_ad_overlay.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

using engine::Vec2;

namespace {

const engine::Color kBannerColor{0.95f, 0.55f, 0.1f, 1.0f};
const engine::Color kScreenColor{0.05f, 0.05f, 0.1f, 0.92f};
const engine::Color kButtonColor{0.2f, 0.45f, 0.9f, 1.0f};
// In canvas reference units, not screen pixels.
const Vec2 kFullScreen{engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight};
const Vec2 kCentre{0.5f, 0.5f};

}  // namespace

HouseAdOverlay::HouseAdOverlay() : scene_(std::make_unique<engine::Scene>("AdsOverlay", -1)) {
  // The canvas comes first because Panel parents every box to it.
  canvas_ = scene_->CreateObject("AdsOverlay");
  canvas_->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;

  // A phone's banner size, in the bottom middle that the menus and the driving screen keep
  // clear: a wider one covered the PLAY button and the pedals and steering under the thumbs.
  banner = Panel("Banner", Vec2(0.5f, 0.0f), Vec2(0.0f), Vec2(320, 50), kBannerColor);
  Label(banner, "Text", "New ramps every week!", Vec2(0.0f), 22);

  // Starts at the left edge, 20 units in. The rect is kept as well because showing the box moves
  // it to either side.
  bigBanner = Panel("BigBanner", Vec2(0.0f, 0.5f), Vec2(20, 0), Vec2(300, 250), kBannerColor);
  bigBannerRect = bigBanner->GetComponent<engine::UIRect>();
  Label(bigBanner, "Text", "Try the police bike!", Vec2(0.0f), 28);

  interstitial = Panel("Interstitial", kCentre, Vec2(0.0f), kFullScreen, kScreenColor);
  Label(interstitial, "Text", "RAMP RIDER - the biggest jumps are waiting", Vec2(0.0f), 40);
  // Anchor and pivot are both the top right corner, so (-20, -20) leaves a margin of 20 units on
  // both edges.
  interstitialClose = ButtonOn(interstitial, "Close", "X", Vec2(1.0f), Vec2(-20, -20));

  rewardedVideo = Panel("RewardedVideo", kCentre, Vec2(0.0f), kFullScreen, kScreenColor);
  Label(rewardedVideo, "Text", "Watch to the end for your reward", Vec2(0, 60), 40);
  // The "5" is only a starting text; the countdown is rewritten before the panel is shown.
  videoCountdown = Label(rewardedVideo, "Countdown", "5", Vec2(0, -40), 72);
  videoClose = ButtonOn(rewardedVideo, "Close", "X", Vec2(1.0f), Vec2(-20, -20));

  exitAd = Panel("ExitAd", kCentre, Vec2(0.0f), kFullScreen, kScreenColor);
  Label(exitAd, "Text", "Leaving already? More stunts await!", Vec2(0, 80), 40);
  // The two buttons are 200 wide with centres 120 either side of the middle, which leaves a gap of
  // 40 between them.
  exitQuit = ButtonOn(exitAd, "Quit", "Quit", kCentre, Vec2(-120, -60));
  exitStay = ButtonOn(exitAd, "Stay", "Stay", kCentre, Vec2(120, -60));

  consent = Panel("Consent", kCentre, Vec2(0.0f), kFullScreen, kScreenColor);
  Label(consent, "Text", "May we show ads picked for you and count how the game is played?",
        Vec2(0, 80), 32);
  consentAccept = ButtonOn(consent, "Accept", "Accept", kCentre, Vec2(-120, -60));
  consentDecline = ButtonOn(consent, "Decline", "Decline", kCentre, Vec2(120, -60));

  // Each panel has its own active flag, so one can be shown without touching the others.
  for (engine::GameObject* panel :
       {banner, bigBanner, interstitial, rewardedVideo, exitAd, consent})
    panel->SetActive(false);
  scene_->FinishBuilding();
}

engine::GameObject* HouseAdOverlay::Panel(const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                                          const engine::Color& color) {
  engine::GameObject* panel = scene_->CreateObject(name, canvas_->transform());
  // Place uses the anchor as the pivot too: a box anchored at (0.5, 0) stands on the bottom edge
  // instead of being centred on it.
  panel->AddComponent<engine::UIRect>()->Place(anchor, position, size);
  panel->AddComponent<engine::Image>()->color = color;
  return panel;
}

engine::Text* HouseAdOverlay::Label(engine::GameObject* parent, const char* name, const char* text,
                                    Vec2 position, float fontSize) {
  engine::GameObject* o = scene_->CreateObject(name, parent->transform());
  // The height follows the font: size 40 gets a rect 60 high. The width is fixed and may exceed
  // the parent's.
  o->AddComponent<engine::UIRect>()->Place(kCentre, position, Vec2(1200, fontSize * 1.5f));
  auto* label = o->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  return label;
}

engine::Button* HouseAdOverlay::ButtonOn(engine::GameObject* parent, const char* name,
                                         const char* label, Vec2 anchor, Vec2 position) {
  engine::GameObject* o = scene_->CreateObject(name, parent->transform());
  // A single character such as "X" gets a square button; longer labels get the wide one.
  Vec2 size = std::string_view(label).size() <= 1 ? Vec2(64, 64) : Vec2(200, 72);
  o->AddComponent<engine::UIRect>()->Place(anchor, position, size);
  o->AddComponent<engine::Image>()->color = kButtonColor;
  // Label gives its rect a width of 1200, so it is cut back to the button's own size.
  Label(o, "Label", label, Vec2(0.0f), 32)->GetComponent<engine::UIRect>()->size = size;
  return o->AddComponent<engine::Button>();
}
