#include "game/ads/house_ad_overlay.h"

#include <string_view>

#include "engine/ui/canvas.h"

using engine::Vec2;

namespace {

const engine::Color kBannerColor{0.95f, 0.55f, 0.1f, 1.0f};
const engine::Color kScreenColor{0.05f, 0.05f, 0.1f, 0.92f};
const engine::Color kVeilColor{0.01f, 0.02f, 0.06f, 0.9f};
const engine::Color kCardColor{0.1f, 0.14f, 0.28f, 1.0f};
const engine::Color kPictureColor{0.25f, 0.45f, 0.75f, 1.0f};
const engine::Color kTagColor{1.0f, 0.85f, 0.35f, 1.0f};
const engine::Color kTagText{0.05f, 0.05f, 0.1f, 1.0f};
const engine::Color kCopyText{0.85f, 0.9f, 1.0f, 1.0f};
const engine::Color kTitleText{1.0f, 0.85f, 0.35f, 1.0f};
const engine::Color kButtonColor{0.2f, 0.45f, 0.9f, 1.0f};
const Vec2 kFullScreen{engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight};
// The canvas keeps its 16:9 area and leaves bars beside or above it on other windows; a veil
// this much larger covers those bars too, so the game never shows at the edges of an ad.
const Vec2 kBeyondTheBars = kFullScreen * 4.0f;
const Vec2 kCentre{0.5f, 0.5f};
const Vec2 kTopLeft{0.0f, 1.0f};
const Vec2 kTopRight{1.0f, 1.0f};

}  // namespace

HouseAdOverlay::HouseAdOverlay() : scene_(std::make_unique<engine::Scene>("AdsOverlay", -1)) {
  canvas_ = scene_->CreateObject("AdsOverlay");
  canvas_->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;

  // A phone's banner size, in the bottom middle that the menus and the driving screen keep
  // clear: a wider one covered the PLAY button and the pedals and steering under the thumbs.
  banner = Panel(canvas_, "Banner", Vec2(0.5f, 0.0f), Vec2(0.0f), kBannerSize, kBannerColor);
  Label(banner, "Text", "New ramps every week!", Vec2(0.0f), 22);
  bannerTag = Tag(banner);

  bigBanner =
      Panel(canvas_, "BigBanner", Vec2(0.0f, 0.5f), Vec2(20, 0), Vec2(300, 250), kBannerColor);
  bigBannerRect = bigBanner->GetComponent<engine::UIRect>();
  Label(bigBanner, "Text", "Try the police bike!", Vec2(0.0f), 28);
  bigBannerTag = Tag(bigBanner);

  BuildInterstitial();

  rewardedVideo = Screen("RewardedVideo");
  Label(rewardedVideo, "Text", "Watch to the end for your reward", Vec2(0, 60), 40);
  videoCountdown = Label(rewardedVideo, "Countdown", "5", Vec2(0, -40), 72);
  videoClose = ButtonOn(rewardedVideo, "Close", "X", kTopRight, Vec2(-20, -20));

  exitAd = Screen("ExitAd");
  Label(exitAd, "Text", "Leaving already? More stunts await!", Vec2(0, 80), 40);
  exitQuit = ButtonOn(exitAd, "Quit", "Quit", kCentre, Vec2(-120, -60));
  exitStay = ButtonOn(exitAd, "Stay", "Stay", kCentre, Vec2(120, -60));

  consent = Screen("Consent");
  Label(consent, "Text", "May we show ads picked for you and count how the game is played?",
        Vec2(0, 80), 32);
  consentAccept = ButtonOn(consent, "Accept", "Accept", kCentre, Vec2(-120, -60));
  consentDecline = ButtonOn(consent, "Decline", "Decline", kCentre, Vec2(120, -60));

  for (engine::GameObject* panel :
       {banner, bigBanner, interstitial, rewardedVideo, exitAd, consent})
    panel->SetActive(false);
  scene_->FinishBuilding();
}

// A card in the middle of a veil: a 16:9 picture at the top left with the "AD" tag on its corner
// and the line of copy under it; the title and the call to action on the right; the close
// button in the card's top right corner.
void HouseAdOverlay::BuildInterstitial() {
  interstitial = Panel(canvas_, "Interstitial", kCentre, Vec2(0.0f), kBeyondTheBars, kVeilColor);
  engine::GameObject* card =
      Panel(interstitial, "Card", kCentre, Vec2(0.0f), Vec2(800, 440), kCardColor);
  interstitialCard = card->GetComponent<engine::Image>();
  interstitialPicture =
      Panel(card, "Picture", kTopLeft, Vec2(24, -24), Vec2(400, 225), kPictureColor)
          ->GetComponent<engine::Image>();
  interstitialTag = Tag(card);
  interstitialTag->GetComponent<engine::UIRect>()->SetPosition(Vec2(36, -36));

  // Both columns end in a row 124 below the card's middle: the copy on the left, the call to
  // action on the right.
  const float left = -176.0f, right = 212.0f, bottomRow = -124.0f;
  LabelIn(card, "Copy", "Find your next ramp in our other bike and car games.", kCentre,
          Vec2(left, bottomRow), Vec2(400, 84), 28)
      ->color = kCopyText;
  LabelIn(card, "Title", "More stunts?", kCentre, Vec2(right, 40), Vec2(328, 110), 48)->color =
      kTitleText;
  interstitialAction =
      ButtonOn(card, "Action", "SEE OUR GAMES", kCentre, Vec2(right, bottomRow), Vec2(300, 84));
  interstitialClose = ButtonOn(card, "Close", "X", kTopRight, Vec2(-12, -12));
}

engine::GameObject* HouseAdOverlay::Panel(engine::GameObject* parent, const char* name, Vec2 anchor,
                                          Vec2 position, Vec2 size, const engine::Color& color) {
  engine::GameObject* panel = scene_->CreateObject(name, parent->transform());
  panel->AddComponent<engine::UIRect>()->Place(anchor, position, size);
  panel->AddComponent<engine::Image>()->color = color;
  return panel;
}

engine::GameObject* HouseAdOverlay::Screen(const char* name) {
  return Panel(canvas_, name, kCentre, Vec2(0.0f), kBeyondTheBars, kScreenColor);
}

engine::Text* HouseAdOverlay::Label(engine::GameObject* parent, const char* name, const char* text,
                                    Vec2 position, float fontSize) {
  return LabelIn(parent, name, text, kCentre, position, Vec2(1200, fontSize * 1.5f), fontSize);
}

engine::Text* HouseAdOverlay::LabelIn(engine::GameObject* parent, const char* name,
                                      const char* text, Vec2 anchor, Vec2 position, Vec2 size,
                                      float fontSize) {
  engine::GameObject* o = scene_->CreateObject(name, parent->transform());
  o->AddComponent<engine::UIRect>()->Place(anchor, position, size);
  auto* label = o->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  return label;
}

engine::Button* HouseAdOverlay::ButtonOn(engine::GameObject* parent, const char* name,
                                         const char* label, Vec2 anchor, Vec2 position, Vec2 size) {
  const bool close = std::string_view(label).size() <= 1;
  if (size.x <= 0.0f) size = close ? Vec2(kCloseSize) : Vec2(200, 72);
  engine::GameObject* o = Panel(parent, name, anchor, position, size, kButtonColor);
  LabelIn(o, "Label", label, kCentre, Vec2(0.0f), size, close ? 44 : 32);
  return o->AddComponent<engine::Button>();
}

// The "AD" tag in the top left corner of `on`.
engine::Image* HouseAdOverlay::Tag(engine::GameObject* on) {
  const bool small = on->GetComponent<engine::UIRect>()->size.y < 100.0f;
  const Vec2 size = small ? Vec2(36, 20) : Vec2(64, 34);
  engine::GameObject* tag =
      Panel(on, "Tag", kTopLeft, small ? Vec2(4, -4) : Vec2(8, -8), size, kTagColor);
  LabelIn(tag, "Label", "AD", kCentre, Vec2(0.0f), size, small ? 15 : 24)->color = kTagText;
  return tag->GetComponent<engine::Image>();
}
