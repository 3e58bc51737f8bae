// Every screen and dialog of the real scenes as a 4:3 window, a 16:9 window, a 19.5:9 phone and
// a 21:9 monitor show them, measured in the interface's own font at the pixel size each window
// draws it: every text fits its box (no line beyond its height, no word cut, no word left alone on
// a last line), nothing on a dialog nor on the advertising overlay above it lies over the dialog's
// buttons or panel, a dialog's veil dims the whole window, every button lies on the window, on
// the phone every button is at least a thumb wide on its short side, and the ride's controls sit
// in the window's corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/menu/house_ad_look.h"
#include "content/scenes/build_list.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/ads/local_ads.h"
#include "game/ads/services.h"
#include "game/bike/bike_table.h"
#include "game/front_end/bike_catalogue.h"
#include "game/front_end/main_menu.h"
#include "game/level_play/gameplay.h"
#include "game/process_state.h"
#include "game/state/saved_state.h"
#include "tests/levels/local_ads_game.h"

namespace {

using engine::GameObject;
using engine::UIRect;
using engine::Vec2;
using Faults = std::vector<std::string>;
struct Window {
  int width, height;
  const char* name;
  bool phone = false;  // where the thumb rule holds
};
// 4:3, 16:9, a 19.5:9 phone on its side and a 21:9 monitor.
constexpr Window kWindows[] = {{1024, 768, "1024x768"},
                               {1280, 720, "1280x720"},
                               {844, 390, "844x390", true},
                               {2520, 1080, "2520x1080"}};
// A thumb wants a target of at least this many CSS pixels on its short side.
constexpr float kThumbPixels = 48.0f;

bool Within(const GameObject* o, const GameObject* ancestor) {
  for (const engine::Transform* t = o->transform(); t; t = t->parent())
    if (t->gameObject() == ancestor) return true;
  return false;
}

bool Overlap(const UIRect::Area& a, const UIRect::Area& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Covers(const UIRect::Area& outer, const UIRect::Area& inner) {
  return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.max.x >= inner.max.x &&
         outer.max.y >= inner.max.y;
}

std::string Describe(const UIRect::Area& a) {
  std::ostringstream s;
  s << "(" << a.min.x << "," << a.min.y << ")-(" << a.max.x << "," << a.max.y << ")";
  return s.str();
}

bool Drawn(const GameObject* o) {
  if (const auto* text = o->GetComponent<engine::Text>(); text && text->enabled())
    return !text->text.empty() && text->color.a > 0.0f;
  const auto* image = o->GetComponent<engine::Image>();
  return image && image->enabled() && image->color.a > 0.0f;
}

// A picture over at least the whole reference canvas that takes the presses: a dialog's veil,
// or a full-screen ad, which hides whatever lies below it.
bool IsVeil(const GameObject* o) {
  const auto* image = o->GetComponent<engine::Image>();
  if (!image || !image->enabled() || !image->raycastTarget) return false;
  const UIRect::Area a = UIRect::AreaOf(o);
  return a.size().x >= engine::Canvas::kReferenceWidth &&
         a.size().y >= engine::Canvas::kReferenceHeight;
}

// The veil of a dialog has the dialog's panel as its child.
bool IsDialog(const GameObject* o) {
  return IsVeil(o) && o->transform()->Find("Panel") != nullptr;
}

// The part of the canvas the window shows.
UIRect::Area Visible(const Window& window) {
  return {engine::Canvas::WindowToCanvas(Vec2(0.0f, static_cast<float>(window.height)),
                                         window.width, window.height),
          engine::Canvas::WindowToCanvas(Vec2(static_cast<float>(window.width), 0.0f), window.width,
                                         window.height),
          Vec2(1.0f)};
}

// Whether the object is part of a veil's screen (which, above a dialog, hides it whole).
bool UnderVeil(const GameObject* o) {
  for (const engine::Transform* t = o->transform(); t; t = t->parent())
    if (IsVeil(t->gameObject())) return true;
  return false;
}

class ScreenLayoutTest : public LocalAdsGame {
 protected:
  void SetUp() override {
    LocalAdsGame::SetUp();
    content::DressHouseAds(ads->widgets());

    imgui_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    for (float size : engine::TextLayout::kFontSizes) {
      ImFont* font = io.Fonts->AddFontFromFileTTF(engine::TextLayout::kFontFile, size);
      ASSERT_NE(font, nullptr) << engine::TextLayout::kFontFile;
      fonts_.push_back(font);
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  void TearDown() override {
    if (imgui_) ImGui::DestroyContext(imgui_);
    LocalAdsGame::TearDown();
  }

  const ImFont& FontFor(float pixels) const {
    for (size_t i = 0; i < fonts_.size(); ++i)
      if (engine::TextLayout::kFontSizes[i] >= pixels) return *fonts_[i];
    return *fonts_.back();
  }

  // The part of the canvas a text's lines cover, and what is wrong with them in `window`.
  UIRect::Area CheckText(const GameObject* o, const engine::Text& text, const Window& window,
                         Faults& faults) const {
    const float scale = engine::Canvas::FitTo(window.width, window.height).scale;
    const float pixels = std::max(1.0f, text.fontSize * scale);
    const UIRect::Area box = UIRect::AreaOf(o);
    const float width = std::max(1.0f, box.size().x * scale);
    const ImFont& font = FontFor(pixels);
    const auto lines = engine::TextLayout::Break(font, pixels, width, text.text);
    const std::string where = o->Path() + " \"" + text.text + "\" at " + window.name;
    const float height = pixels * static_cast<float>(lines.size());
    if (height > box.size().y * scale + 0.5f)
      faults.push_back(where + ": " + std::to_string(lines.size()) + " lines need " +
                       std::to_string(height / scale) + " px, the box is " +
                       std::to_string(box.size().y) + " high");
    float widest = 0.0f;
    for (size_t i = 0; i < lines.size(); ++i) {
      widest = std::max(widest,
                        font.CalcTextSizeA(pixels, FLT_MAX, 0.0f, lines[i].begin, lines[i].end).x);
      if (i + 1 < lines.size() && lines[i].end == lines[i + 1].begin &&
          lines[i].end > lines[i].begin && lines[i].end[-1] != ' ' && *lines[i + 1].begin != ' ' &&
          *lines[i + 1].begin != '\n')
        faults.push_back(where + ": a word is cut at the end of line " + std::to_string(i + 1));
    }
    if (lines.size() >= 2) {
      const std::string last(lines.back().begin, lines.back().end);
      const bool brokenByWidth = lines[lines.size() - 2].end[0] != '\n';
      if (brokenByWidth && !last.empty() && last.find(' ') == std::string::npos)
        faults.push_back(where + ": \"" + last + "\" is left alone on the last line");
    }
    const Vec2 centre = box.center();
    const Vec2 half = Vec2(widest, height) / scale * 0.5f;
    UIRect::Area ink{centre - half, centre + half, Vec2(1.0f)};
    if (text.alignment == engine::TextAlignment::Left) {
      ink.min.x = box.min.x;
      ink.max.x = box.min.x + half.x * 2.0f;
    } else if (text.alignment == engine::TextAlignment::Right) {
      ink.max.x = box.max.x;
      ink.min.x = box.max.x - half.x * 2.0f;
    }
    return ink;
  }

  // What an object covers as drawn: a text its lines, anything else its rect.
  UIRect::Area Cover(const GameObject* o, const Window& window, Faults& scratch) const {
    if (const auto* text = o->GetComponent<engine::Text>(); text && text->enabled())
      return CheckText(o, *text, window, scratch);
    if (const auto* image = o->GetComponent<engine::Image>()) return image->DrawnArea();
    return UIRect::AreaOf(o);
  }

  void CheckDialog(const GameObject* veil, const std::vector<GameObject*>& above,
                   const Window& window, Faults& faults) const {
    const std::string name = veil->Path();
    const UIRect::Area screen = Visible(window);
    if (!Covers(UIRect::AreaOf(veil), screen))
      faults.push_back(name + " dims only " + Describe(UIRect::AreaOf(veil)) + " of the window " +
                       Describe(screen) + " at " + window.name);

    const GameObject* panel = veil->transform()->Find("Panel")->gameObject();
    const UIRect::Area panelArea = UIRect::AreaOf(panel);
    std::vector<const GameObject*> drawn, buttons;
    for (GameObject* o : engine::UIRect::CanvasOf(veil)->ObjectsInDrawOrder()) {
      if (o == veil || o == panel || !Within(o, veil)) continue;
      if (o->GetComponent<engine::Button>()) buttons.push_back(o);
      if (Drawn(o)) drawn.push_back(o);
    }
    Faults scratch;
    for (const GameObject* b : buttons) {
      const UIRect::Area area = UIRect::AreaOf(b);
      for (const GameObject* o : drawn) {
        if (Within(o, b) || Within(b, o)) continue;
        if (Overlap(Cover(o, window, scratch), area))
          faults.push_back(o->Path() + " lies over the button " + b->Path() + " at " + window.name);
      }
    }
    for (const GameObject* o : above)
      if (Overlap(Cover(o, window, scratch), panelArea))
        faults.push_back(o->Path() + " lies over the dialog " + name + " at " + window.name);
  }

  // Everything shown now, in every layer and window.
  Faults Inspect() {
    Faults faults;
    const std::vector<engine::Scene*> layers = rt.Layers();
    for (const Window& window : kWindows) {
      const float scale = engine::Canvas::FitTo(window.width, window.height).scale;
      ShowOn(window);
      for (size_t l = 0; l < layers.size(); ++l) {
        if (!layers[l]) continue;
        // What the layers above this one draw (the overlay's banner over a dialog).
        std::vector<GameObject*> above;
        for (size_t u = l + 1; u < layers.size(); ++u)
          for (engine::Canvas* c : engine::Canvas::InDrawOrder(*layers[u]))
            for (GameObject* o : c->ObjectsInDrawOrder())
              if (Drawn(o) && !UnderVeil(o)) above.push_back(o);
        for (engine::Canvas* canvas : engine::Canvas::InDrawOrder(*layers[l])) {
          for (GameObject* o : canvas->ObjectsInDrawOrder()) {
            if (const auto* text = o->GetComponent<engine::Text>();
                text && text->enabled() && !text->text.empty())
              CheckText(o, *text, window, faults);
            if (IsDialog(o)) CheckDialog(o, above, window, faults);
            const auto* button = o->GetComponent<engine::Button>();
            if (button && button->enabled() && !Covers(Visible(window), UIRect::AreaOf(o)))
              faults.push_back(o->Path() + " at " + Describe(UIRect::AreaOf(o)) +
                               " is not all on the window " + Describe(Visible(window)) + " at " +
                               window.name);
            if (button && button->enabled() && window.phone) {
              const Vec2 size = UIRect::AreaOf(o).size() * scale;
              if (std::min(size.x, size.y) < kThumbPixels - 0.01f)
                faults.push_back(o->Path() + " is " + std::to_string(size.x) + "x" +
                                 std::to_string(size.y) + " px on the phone");
            }
          }
        }
      }
    }
    ShowOn({1280, 720, "1280x720"});
    return faults;
  }

  // Lays the widgets out on the window's shape, as the windowed game does.
  void ShowOn(const Window& window) {
    engine::ScreenShape screen;
    screen.width = window.width;
    screen.height = window.height;
    rt.SetScreen(screen);
  }

  // Shows each child of the scene's canvas in turn (screens and dialogs), alone, and gathers
  // what is wrong with each; `prepare` runs once the child is shown.
  void InspectEachPanel(const std::string& canvasName, Faults& faults,
                        const std::function<void(GameObject*)>& prepare = {}) {
    GameObject* canvas = rt.activeScene()->Find(canvasName, true);
    ASSERT_NE(canvas, nullptr) << canvasName;
    // Held by reference: a screen's frame may destroy widgets it made (a grid's entries).
    std::vector<engine::Ref<GameObject>> children;
    std::vector<std::pair<engine::Ref<GameObject>, bool>> was;
    for (engine::Transform* t : canvas->transform()->children()) {
      children.emplace_back(t->gameObject());
      was.emplace_back(t->gameObject(), t->gameObject()->activeSelf());
    }
    // The menu's loading screen loads the next scene once shown: it goes last.
    std::stable_partition(children.begin(), children.end(),
                          [](const engine::Ref<GameObject>& c) { return c->name() != "Loading"; });
    for (const engine::Ref<GameObject>& shown : children) {
      if (!shown || shown->name() == "KeyboardFocus") continue;
      for (const engine::Ref<GameObject>& c : children)
        if (c) c->SetActive(c.get() == shown.get());
      if (prepare) prepare(shown.get());
      rt.Frame(kFrame);
      for (const std::string& f : Inspect()) faults.push_back(f);
    }
    for (auto& [child, active] : was)
      if (child) child->SetActive(active);
  }

  ImGuiContext* imgui_ = nullptr;
  std::vector<ImFont*> fonts_;
};

std::string Joined(const Faults& faults) {
  std::string out;
  for (const std::string& f : faults) out += "\n  " + f;
  return out;
}

TEST_F(ScreenLayoutTest, TheSplashAndItsConsentQuestion) {
  ASSERT_TRUE(rt.LoadSceneNow(0));
  Seconds(0.5);
  ASSERT_TRUE(ads->widgets().consent->activeSelf());
  const Faults faults = Inspect();
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST_F(ScreenLayoutTest, EveryScreenAndDialogOfTheMainMenu) {
  SavedState::Write(SavedState::ConsentAccepted, 1);
  SavedState::Write(SavedState::isFirst, 1);
  ASSERT_TRUE(rt.LoadSceneNow(1));
  Seconds(1.0);
  ads->ShowBanner();
  MainMenu* menu = rt.activeScene()->FindObjectOfType<MainMenu>();
  ASSERT_NE(menu, nullptr);
  Faults faults;
  InspectEachPanel("Canvas", faults, [&](GameObject* shown) {
    if (shown->name() != "Garage") return;
    // Every bike's name and blurb.
    for (int bike = 0; bike < BikeTable::kCount; ++bike) {
      menu->bikeVisible = bike;
      rt.Frame(kFrame);
      for (const std::string& f : Inspect()) faults.push_back(f);
    }
  });
  // The quit question over the menu, and a rewarded video (its close X in reach).
  ads->ShowExitAd();
  for (const std::string& f : Inspect()) faults.push_back(f);
  ads->ShowRewardedVideo();
  for (const std::string& f : Inspect()) faults.push_back(f);
  std::sort(faults.begin(), faults.end());
  faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST_F(ScreenLayoutTest, EveryDialogOfTheDrivingScreen) {
  SavedState::Write(SavedState::ConsentAccepted, 1);
  SavedState::Write(SavedState::LevelSelected, 0);
  ASSERT_TRUE(rt.LoadSceneNow("GamePlay"));
  Seconds(0.5);
  // The level's dialogs come with the banner below them, but for the key remap panel, which
  // opens as the game opens it: the banners make way for its thumb-sized keys.
  ads->ShowBanner();
  Gameplay* gameplay = rt.activeScene()->FindObjectOfType<Gameplay>();
  ASSERT_NE(gameplay, nullptr);
  Faults faults;
  InspectEachPanel("Canvas", faults, [&](GameObject* shown) {
    if (shown->name() == "KeyRemap")
      gameplay->ShowKeyRemap();
    else
      ads->ShowBanner();
  });
  std::sort(faults.begin(), faults.end());
  faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// The ride's controls sit in the screen's own corners, a small margin in, on every window: the
// thumbs find them at the edges and the middle stays clear for the road.
TEST_F(ScreenLayoutTest, TheRideControlsSitInTheScreenCorners) {
  SavedState::Write(SavedState::ConsentAccepted, 1);
  SavedState::Write(SavedState::LevelSelected, 4);
  ASSERT_TRUE(rt.LoadSceneNow("GamePlay"));
  Seconds(0.5);
  struct Corner {
    const char* path;
    Vec2 corner;  // 0..1 on each axis, (0, 0) the bottom left
  } corners[] = {{"Canvas/Hud/BikeButtons/Accelerate", {1, 0}},
                 {"Canvas/Hud/BikeButtons/SteerLeft", {0, 0}},
                 {"Canvas/Hud/PauseButton", {0, 1}},
                 {"MapCanvas/Frame", {1, 1}}};
  constexpr float kMostMargin = 40.0f;
  Faults faults;
  for (const Window& window : kWindows) {
    ShowOn(window);
    const UIRect::Area screen = Visible(window);
    for (const Corner& c : corners) {
      GameObject* o = rt.activeScene()->Find(c.path, true);
      ASSERT_NE(o, nullptr) << c.path;
      const UIRect::Area a = UIRect::AreaOf(o);
      const Vec2 own{c.corner.x > 0 ? a.max.x : a.min.x, c.corner.y > 0 ? a.max.y : a.min.y};
      const Vec2 screens = screen.min + c.corner * screen.size();
      const Vec2 gap = glm::abs(own - screens);
      if (gap.x > kMostMargin || gap.y > kMostMargin || !Covers(screen, a))
        faults.push_back(std::string(c.path) + " at " + Describe(a) + " is not in its corner of " +
                         Describe(screen) + " at " + window.name);
    }
  }
  ShowOn({1280, 720, "1280x720"});
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

}  // namespace
