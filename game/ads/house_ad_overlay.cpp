#include "game/ads/house_ad_overlay.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

using engine::Vec2;

namespace {

const engine::Color kBannerColor{0.95f, 0.55f, 0.1f, 1.0f};
const engine::Color kScreenColor{0.05f, 0.05f, 0.1f, 0.92f};
const engine::Color kButtonColor{0.2f, 0.45f, 0.9f, 1.0f};
const Vec2 kFullScreen{engine::Canvas::kCoverWidth, engine::Canvas::kCoverHeight};
const Vec2 kCentre{0.5f, 0.5f};
// The close X of a full-screen ad: 20 in from the reference area's top right corner (the ad
// itself reaches past that area, to the window's edges).
const Vec2 kCloseAt{engine::Canvas::kReferenceWidth * 0.5f - 52.0f,
                    engine::Canvas::kReferenceHeight * 0.5f - 52.0f};

// The game's dialog look: the veil, the panel's colour before it is dressed, the title with
// its dark copy behind it, and answers a thumb can hit on a phone (48 CSS px at 390/720).
const engine::Color kVeilColor{0.0f, 0.01f, 0.05f, 0.6f};
const engine::Color kPanelColor{0.1f, 0.14f, 0.28f, 1.0f};
const engine::Color kTitleShadow{0.0f, 0.0f, 0.0f, 0.55f};
const Vec2 kQuestionPanel{760.0f, 380.0f};
const Vec2 kAnswerSize{280.0f, 90.0f};
constexpr float kTitleSize = 44.0f;
constexpr float kQuestionTextSize = 30.0f;
constexpr float kAnswerTextSize = 34.0f;

}  // namespace

HouseAdOverlay::HouseAdOverlay() : scene_(std::make_unique<engine::Scene>("AdsOverlay", -1)) {
  canvas_ = scene_->CreateObject("AdsOverlay");
  canvas_->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;

  // A phone's banner size, in the bottom middle that the menus and the driving screen keep
  // clear: a wider one covered the PLAY button and the pedals and steering under the thumbs.
  banner = Panel("Banner", Vec2(0.5f, 0.0f), Vec2(0.0f), Vec2(320, 50), kBannerColor);
  Label(banner, "Text", "New ramps every week!", Vec2(0.0f), 22);

  bigBanner = Panel("BigBanner", Vec2(0.0f, 0.5f), Vec2(20, 0), Vec2(300, 250), kBannerColor);
  bigBannerRect = bigBanner->GetComponent<engine::UIRect>();
  Label(bigBanner, "Text", "Try the police bike!", Vec2(0.0f), 28);

  interstitial = Panel("Interstitial", kCentre, Vec2(0.0f), kFullScreen, kScreenColor);
  Label(interstitial, "Text", "RAMP RIDER - the biggest jumps are waiting", Vec2(0.0f), 40);
  interstitialClose = ButtonOn(interstitial, "Close", "X", kCentre, kCloseAt);

  rewardedVideo = Panel("RewardedVideo", kCentre, Vec2(0.0f), kFullScreen, kScreenColor);
  Label(rewardedVideo, "Text", "Watch to the end for your reward", Vec2(0, 60), 40);
  videoCountdown = Label(rewardedVideo, "Countdown", "5", Vec2(0, -40), 72);
  videoClose = ButtonOn(rewardedVideo, "Close", "X", kCentre, kCloseAt);

  exitAd = Question("ExitAd", "LEAVING ALREADY?", "More ramps and stunts are waiting for you.",
                    "Quit", "Stay", &exitQuit, &exitStay);
  consent = Question("Consent", "BEFORE YOU RIDE",
                     "May we show ads picked for you and count how the game is played?", "Accept",
                     "Decline", &consentAccept, &consentDecline);

  for (engine::GameObject* panel :
       {banner, bigBanner, interstitial, rewardedVideo, exitAd, consent})
    panel->SetActive(false);
  scene_->FinishBuilding();
}

engine::GameObject* HouseAdOverlay::Question(const char* name, const char* title, const char* text,
                                             const char* yes, const char* no,
                                             engine::Button** yesButton,
                                             engine::Button** noButton) {
  engine::GameObject* veil = Panel(name, kCentre, Vec2(0.0f), kFullScreen, kVeilColor);
  engine::GameObject* panel = scene_->CreateObject("Panel", veil->transform());
  panel->AddComponent<engine::UIRect>()->Place(kCentre, Vec2(0.0f), kQuestionPanel);
  panel->AddComponent<engine::Image>()->color = kPanelColor;

  const Vec2 titleAt{0.0f, kQuestionPanel.y * 0.5f - 54.0f};
  engine::Text* shadow = Label(veil, "TitleShadow", title, titleAt + Vec2(3.0f, -4.0f), kTitleSize);
  shadow->color = kTitleShadow;
  engine::Text* heading = Label(veil, "Title", title, titleAt, kTitleSize);
  for (engine::Text* t : {shadow, heading})
    t->GetComponent<engine::UIRect>()->size = Vec2(kQuestionPanel.x, 60.0f);
  // Two lines' room, a little narrower than the panel.
  engine::Text* question = Label(veil, "Text", text, Vec2(0.0f, 30.0f), kQuestionTextSize);
  question->GetComponent<engine::UIRect>()->size =
      Vec2(kQuestionPanel.x - 80.0f, kQuestionTextSize * 2.5f);
  question->color = {0.82f, 0.87f, 0.95f, 1.0f};

  const float answersAt = -kQuestionPanel.y * 0.5f + 30.0f + kAnswerSize.y * 0.5f;
  *yesButton = ButtonOn(veil, yes, yes, kCentre, Vec2(-160.0f, answersAt));
  *noButton = ButtonOn(veil, no, no, kCentre, Vec2(160.0f, answersAt));
  return veil;
}

void HouseAdOverlay::Dress(const DialogArt& art) {
  for (engine::GameObject* dialog : {exitAd, consent}) {
    if (art.panel) {
      auto* panel = dialog->transform()->Find("Panel")->gameObject()->GetComponent<engine::Image>();
      panel->sprite =
          art.panel(static_cast<int>(kQuestionPanel.x), static_cast<int>(kQuestionPanel.y));
      panel->color = engine::Color::White();
    }
  }
  if (!art.button) return;
  const std::pair<engine::Button*, bool> answers[] = {
      {exitQuit, false}, {exitStay, true}, {consentAccept, true}, {consentDecline, false}};
  for (auto [button, main] : answers) {
    auto* face = button->gameObject()->GetComponent<engine::Image>();
    face->sprite =
        art.button(main, static_cast<int>(kAnswerSize.x), static_cast<int>(kAnswerSize.y));
    face->color = engine::Color::White();
  }
}

engine::GameObject* HouseAdOverlay::Panel(const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                                          const engine::Color& color) {
  engine::GameObject* panel = scene_->CreateObject(name, canvas_->transform());
  panel->AddComponent<engine::UIRect>()->Place(anchor, position, size);
  panel->AddComponent<engine::Image>()->color = color;
  return panel;
}

engine::Text* HouseAdOverlay::Label(engine::GameObject* parent, const char* name, const char* text,
                                    Vec2 position, float fontSize) {
  engine::GameObject* o = scene_->CreateObject(name, parent->transform());
  o->AddComponent<engine::UIRect>()->Place(kCentre, position, Vec2(1200, fontSize * 1.5f));
  auto* label = o->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  return label;
}

engine::Button* HouseAdOverlay::ButtonOn(engine::GameObject* parent, const char* name,
                                         const char* label, Vec2 anchor, Vec2 position) {
  engine::GameObject* o = scene_->CreateObject(name, parent->transform());
  Vec2 size = std::string_view(label).size() <= 1 ? Vec2(64, 64) : kAnswerSize;
  o->AddComponent<engine::UIRect>()->Place(anchor, position, size);
  o->AddComponent<engine::Image>()->color = kButtonColor;
  Label(o, "Label", label, Vec2(0.0f, 3.0f), kAnswerTextSize)
      ->GetComponent<engine::UIRect>()
      ->size = size;
  return o->AddComponent<engine::Button>();
}
