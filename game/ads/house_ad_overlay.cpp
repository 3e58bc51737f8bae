#include "game/ads/house_ad_overlay.h"

#include <string_view>

#include "engine/ui/canvas.h"
#include "engine/ui/widget_helpers.h"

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
const Vec2 kCentre{0.5f, 0.5f};
// The rewarded video's close X: 20 in from the reference area's top right corner, placed from
// the centre, so that it is on the screen and clear of a notch or a rounded corner at any aspect.
const Vec2 kVideoCloseAt{
    engine::Canvas::kReferenceWidth * 0.5f - 20.0f - HouseAdOverlay::kCloseSize * 0.5f,
    engine::Canvas::kReferenceHeight * 0.5f - 20.0f - HouseAdOverlay::kCloseSize * 0.5f};

// The game's dialog look: the veil, the panel's colour before it is dressed, the title with
// its dark copy behind it, and answers a thumb can hit on a phone (48 CSS px at 390/720).
const engine::Color kDialogVeil{0.0f, 0.01f, 0.05f, 0.6f};
const engine::Color kPanelColor{0.1f, 0.14f, 0.28f, 1.0f};
const engine::Color kTitleShadow{0.0f, 0.0f, 0.0f, 0.55f};
const engine::Color kQuestionColor{0.82f, 0.87f, 0.95f, 1.0f};
const Vec2 kQuestionPanel{760.0f, 380.0f};
const Vec2 kAnswerSize{280.0f, 90.0f};
constexpr float kTitleSize = 44.0f;
constexpr float kQuestionTextSize = 30.0f;
constexpr float kAnswerTextSize = 34.0f;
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
  videoClose = ButtonOn(rewardedVideo, "Close", "X", kCentre, kVideoCloseAt);

  exitAd = Question("ExitAd", "LEAVING ALREADY?", "More ramps and stunts are waiting for you.",
                    "Quit", "Stay", &exitPanel, &exitQuit, &exitStay);
  consent = Question("Consent", "BEFORE YOU RIDE",
                     "May we show ads picked for you and count how the game is played?", "Accept",
                     "Decline", &consentPanel, &consentAccept, &consentDecline);

  for (engine::GameObject* panel :
       {banner, bigBanner, interstitial, rewardedVideo, exitAd, consent})
    panel->SetActive(false);
  scene_->FinishBuilding();
}

// A card in the middle of a veil: a 16:9 picture at the top left with the "AD" tag on its corner
// and the line of copy under it; the title and the call to action on the right; the close
// button in the card's top right corner.
void HouseAdOverlay::BuildInterstitial() {
  interstitial = Veil("Interstitial", kVeilColor);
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
  return Veil(name, kScreenColor);
}

// Over the whole screen, so the game never shows at the edges of an ad or a dialog.
engine::GameObject* HouseAdOverlay::Veil(const char* name, const engine::Color& color) {
  engine::GameObject* veil = Panel(canvas_, name, kCentre, Vec2(0.0f), Vec2(0.0f), color);
  engine::SetStretch(veil, engine::UIRect::Stretch::Screen);
  return veil;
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

engine::GameObject* HouseAdOverlay::Question(const char* name, const char* title, const char* text,
                                             const char* yes, const char* no, engine::Image** panel,
                                             engine::Button** yesButton,
                                             engine::Button** noButton) {
  engine::GameObject* veil = Veil(name, kDialogVeil);
  *panel = Panel(veil, "Panel", kCentre, Vec2(0.0f), kQuestionPanel, kPanelColor)
               ->GetComponent<engine::Image>();
  const Vec2 titleAt{0.0f, kQuestionPanel.y * 0.5f - 54.0f};
  const Vec2 titleBox{kQuestionPanel.x, 60.0f};
  LabelIn(veil, "TitleShadow", title, kCentre, titleAt + Vec2(3.0f, -4.0f), titleBox, kTitleSize)
      ->color = kTitleShadow;
  LabelIn(veil, "Title", title, kCentre, titleAt, titleBox, kTitleSize);
  // Two lines' room, a little narrower than the panel.
  LabelIn(veil, "Text", text, kCentre, Vec2(0.0f, 30.0f),
          Vec2(kQuestionPanel.x - 80.0f, kQuestionTextSize * 2.5f), kQuestionTextSize)
      ->color = kQuestionColor;
  const float answersAt = -kQuestionPanel.y * 0.5f + 30.0f + kAnswerSize.y * 0.5f;
  *yesButton = ButtonOn(veil, yes, yes, kCentre, Vec2(-160.0f, answersAt), kAnswerSize);
  *noButton = ButtonOn(veil, no, no, kCentre, Vec2(160.0f, answersAt), kAnswerSize);
  for (engine::Button* answer : {*yesButton, *noButton})
    answer->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>()->fontSize =
        kAnswerTextSize;
  return veil;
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
