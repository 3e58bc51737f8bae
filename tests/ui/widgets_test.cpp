// Widget values, layout on the reference canvas and on real screens, and the window fit.
#include <gtest/gtest.h>

#include <stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widget_helpers.h"

using namespace engine;

namespace {

// Checks widget values and layout by setting state directly and reading it back, without running a
// frame. Tests that need objects build a fresh scene with one canvas, so nothing carries over
// between them; the window-fit and sprite tests need no scene. Layout results are read in canvas
// units with y pointing up. NaN joins the range test because every ordered comparison with it is
// false, so a careless clamp could let it through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct WidgetScene {
  Scene scene{"Widgets", 0};
  // Must stay declared after scene: members are initialised in declaration order, and this
  // initialiser already calls into the scene.
  GameObject* canvas = scene.CreateObject("Canvas");
  WidgetScene() { canvas->AddComponent<Canvas>(); }
  GameObject* Add(const char* name, GameObject* parent) {
    return scene.CreateObject(name, parent->transform());
  }
};

TEST(WidgetsTest, FillAmountAndSliderValueStayInRange) {
  WidgetScene w;
  auto* image = w.Add("Gauge", w.canvas)->AddComponent<Image>();
  auto* slider = w.Add("Bar", w.canvas)->AddComponent<Slider>();
  struct Case {
    float in, fill, slider;
  } cases[] = {{-0.5f, 0.0f, 0.0f}, {0.3f, 0.3f, 0.3f}, {1.7f, 1.0f, 1.0f}, {kNaN, 0.0f, 0.0f}};
  // Both widgets are reused across the cases, so order matters: 1.7 leaves them at 1, and the NaN
  // case then passes only if the setters write 0 instead of ignoring the call.
  for (const Case& c : cases) {
    image->SetFillAmount(c.in);
    slider->SetValue(c.in);
    EXPECT_FLOAT_EQ(image->fillAmount(), c.fill) << c.in;
    EXPECT_FLOAT_EQ(slider->value(), c.slider) << c.in;
  }
  // Narrowing the range pulls the value back in; a reversed range is put in order.
  slider->SetValue(0.9f);
  slider->SetRange(0.5f, 0.2f);
  EXPECT_FLOAT_EQ(slider->minValue(), 0.2f);
  EXPECT_FLOAT_EQ(slider->maxValue(), 0.5f);
  // The old 0.9 lies above the reordered range 0.2 to 0.5, so it drops to 0.5, which is the top
  // and therefore 1 when normalised.
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
}

TEST(WidgetsTest, HelpersWriteLiveWidgetsAndLeaveUnsetOrDestroyedOnesAlone) {
  WidgetScene w;
  GameObject* panel = w.Add("Panel", w.canvas);
  auto* text = w.Add("Label", panel)->AddComponent<Text>();
  auto* button = w.Add("Button", panel)->AddComponent<Button>();
  // Taken while the objects are alive. After the destruction below, the checks go through these
  // references and no longer touch the raw pointers.
  const Ref<GameObject> panelRef(panel);
  const Ref<Text> textRef(text);
  const Ref<Button> buttonRef(button);
  SetActive(panelRef, false);
  SetText(textRef, "12");
  SetInteractable(buttonRef, false);
  EXPECT_FALSE(IsShown(panelRef));
  EXPECT_FALSE(IsShown(text->gameObject()));  // its parent is hidden
  EXPECT_EQ(text->text, "12");
  EXPECT_FALSE(button->interactable);
  SetActive(panel, true);
  EXPECT_TRUE(IsShown(text->gameObject()));

  // Unset references and references to what has been destroyed are left alone.
  SetActive(static_cast<GameObject*>(nullptr), true);
  // The cast gives the null a widget type, covering the raw pointer form of the helper as well as
  // the Ref form.
  SetText(static_cast<Text*>(nullptr), "x");
  SetInteractable(Ref<Button>(), true);
  w.scene.Destroy(panel);
  w.scene.DestroyPending();
  SetActive(panelRef, true);
  SetText(textRef, "13");
  SetInteractable(buttonRef, true);
  EXPECT_FALSE(IsShown(panelRef));
  EXPECT_FALSE(IsShown(static_cast<GameObject*>(nullptr)));
}

TEST(WidgetsTest, RectsFollowAnchorPivotPositionAndParentScale) {
  WidgetScene w;
  GameObject* panel = w.Add("Panel", w.canvas);
  auto* panelRect = panel->AddComponent<UIRect>();
  panelRect->Place(Vec2(1.0f, 0.0f), Vec2(-10.0f, 10.0f), Vec2(200.0f, 100.0f));
  UIRect::Area a = panelRect->CanvasArea();
  // The anchor also acts as the pivot: the right edge sits at 1280 - 10 = 1270 and the left one
  // 200 further in, at 1070. Vertically it runs from 10 to 110.
  EXPECT_EQ(a.min, Vec2(1070.0f, 10.0f));
  EXPECT_EQ(a.max, Vec2(1270.0f, 110.0f));

  // A child centred in the panel, moved by 20 units of the panel, which is scaled by 2.
  panelRect->SetScale(Vec2(2.0f));
  auto* child = w.Add("Icon", panel)->AddComponent<UIRect>();
  child->size = Vec2(10.0f, 10.0f);
  child->SetPosition(Vec2(20.0f, 0.0f));
  // Read again because the area in a was taken before the panel was scaled.
  UIRect::Area parentArea = panelRect->CanvasArea();
  UIRect::Area c = child->CanvasArea();
  // The parent's scale applies to size and offset alike: 10 units become 20, and the shift of 20
  // becomes 40.
  EXPECT_EQ(c.size(), Vec2(20.0f, 20.0f));
  EXPECT_EQ(c.center(), parentArea.center() + Vec2(40.0f, 0.0f));
}

TEST(WidgetsTest, NativeSizeAndHorizontalFill) {
  WidgetScene w;
  GameObject* bar = w.Add("Bar", w.canvas);
  auto* rect = bar->AddComponent<UIRect>();
  rect->Place(Vec2(0.0f), Vec2(0.0f), Vec2(1.0f));
  auto* image = bar->AddComponent<Image>();
  image->sprite = Sprite::Solid("bar", 300, 20, Color::White());
  image->SetNativeSize();
  // The rect started at 1x1, so this size can only have come from the sprite.
  EXPECT_EQ(rect->size, Vec2(300.0f, 20.0f));

  image->type = ImageType::Filled;
  image->SetFillAmount(0.25f);
  UIRect::Area drawn = image->DrawnArea();
  EXPECT_EQ(drawn.min, Vec2(0.0f, 0.0f));
  // A quarter of 300 is 75; the fill cuts the width from the right and keeps the full height.
  EXPECT_EQ(drawn.max, Vec2(75.0f, 20.0f));
}

TEST(WidgetsTest, CanvasKeepsItsAspectInAnyWindow) {
  struct Case {
    int w, h;
    float scale;
    Vec2 offset;
  } cases[] = {{1280, 720, 1.0f, {0, 0}},
               {1920, 1080, 1.5f, {0, 0}},
               {1000, 1000, 1000.0f / 1280.0f, {0, 500 - 720 * 1000.0f / 1280.0f / 2}},
               {2000, 720, 1.0f, {360, 0}}};
  for (const Case& c : cases) {
    // The smaller of the two window-to-canvas ratios wins, and the spare space is split evenly.
    // For 1000x1000 that is 1000 / 1280 = 0.78125, giving a height of 562.5 and bars of 218.75.
    // For 2000x720 the scale is 1 and 720 spare pixels leave 360 on each side.
    Canvas::Fit fit = Canvas::FitTo(c.w, c.h);
    EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_NEAR(fit.offset.x, c.offset.x, 1e-3f);
    EXPECT_NEAR(fit.offset.y, c.offset.y, 1e-3f);
    // The window's top left maps to the canvas's top left corner region and back.
    Vec2 corner = Canvas::WindowToCanvas(Vec2(fit.offset.x, fit.offset.y), c.w, c.h);
    EXPECT_NEAR(corner.x, 0.0f, 1e-3f);
    // Window y grows downwards and canvas y upwards, so the top of the fitted picture maps to the
    // full canvas height, not to 0.
    EXPECT_NEAR(corner.y, Canvas::kReferenceHeight, 1e-3f);
    Vec2 back = Canvas::CanvasToWindow(corner, c.w, c.h);
    EXPECT_NEAR(back.x, fit.offset.x, 1e-3f);
    EXPECT_NEAR(back.y, fit.offset.y, 1e-3f);
  }
}

// Where widgets land on real screens, in window pixels (y down): shades and veils reach every
// edge, a picture behind everything covers the screen in its own proportions, the thumbs'
// controls keep their margin from the screen's corners (and from a notch), and the centre
// stays the centre. Insets that are not a number, negative or absurd are not trusted.
TEST(WidgetsTest, WidgetsHangFromTheRealScreenEdges) {
  struct Case {
    const char* name;
    ScreenShape screen;
    float left, right, top, bottom;  // the insets that should count, in pixels
  } cases[] = {
      {"16:9", {1280, 720}, 0, 0, 0, 0},
      {"phone", {844, 390}, 0, 0, 0, 0},
      {"4:3", {1024, 768}, 0, 0, 0, 0},
      {"21:9", {2520, 1080}, 0, 0, 0, 0},
      {"notched phone", {844, 390, 47.0f, 47.0f, 0.0f, 21.0f}, 47, 47, 0, 21},
      {"bad insets",
       {844, 390, kNaN, -5.0f, 1e9f, std::numeric_limits<float>::infinity()},
       0,
       0,
       130,
       0},
  };
  constexpr float kMargin = 28.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime runtime;
    runtime.SetScreen(c.screen);
    const float w = static_cast<float>(c.screen.width), h = static_cast<float>(c.screen.height);
    const float scale = std::min(w / 1280.0f, h / 720.0f);
    auto pixels = [&](GameObject* o) {
      const UIRect::Area a = UIRect::AreaOf(o);
      const Vec2 topLeft =
          Canvas::CanvasToWindow({a.min.x, a.max.y}, c.screen.width, c.screen.height);
      const Vec2 bottomRight =
          Canvas::CanvasToWindow({a.max.x, a.min.y}, c.screen.width, c.screen.height);
      return std::pair{topLeft, bottomRight};
    };
    WidgetScene scene;
    auto rect = [&](const char* name, GameObject* parent, Vec2 anchor, Vec2 at, Vec2 size,
                    UIRect::Stretch stretch) {
      GameObject* o = scene.Add(name, parent);
      o->AddComponent<UIRect>()->Place(anchor, at, size);
      SetStretch(o, stretch);
      return o;
    };
    // The group is laid out at the reference size, as a screen's builder writes it.
    GameObject* group =
        rect("Hud", scene.canvas, {0.5f, 0.5f}, {0, 0}, {1280, 720}, UIRect::Stretch::Parent);
    GameObject* gas =
        rect("Gas", group, {1, 0}, {-kMargin, kMargin}, {160, 210}, UIRect::Stretch::None);
    GameObject* pause =
        rect("Pause", group, {0, 1}, {kMargin, -kMargin}, {96, 96}, UIRect::Stretch::None);
    GameObject* middle =
        rect("Praise", group, {0.5f, 0.5f}, {0, 0}, {100, 100}, UIRect::Stretch::None);
    // A veil under a small panel off to one side still covers the whole screen.
    GameObject* panel =
        rect("Panel", scene.canvas, {0, 0}, {40, 40}, {300, 200}, UIRect::Stretch::None);
    GameObject* veil = rect("Veil", panel, {0.5f, 0.5f}, {0, 0}, {0, 0}, UIRect::Stretch::Screen);
    GameObject* picture = rect("Backdrop", scene.canvas, {0.5f, 0.5f}, {0, 0}, {1280, 720},
                               UIRect::Stretch::CoverScreen);
    GameObject* shade =
        rect("Shade", scene.canvas, {0.5f, 0}, {0, 0}, {1280, 260}, UIRect::Stretch::ScreenWidth);

    auto [gasMin, gasMax] = pixels(gas);
    EXPECT_NEAR(gasMax.x, w - c.right - kMargin * scale, 0.01f);
    EXPECT_NEAR(gasMax.y, h - c.bottom - kMargin * scale, 0.01f);
    EXPECT_NEAR(gasMax.x - gasMin.x, 160.0f * scale, 0.01f);
    auto [pauseMin, pauseMax] = pixels(pause);
    EXPECT_NEAR(pauseMin.x, c.left + kMargin * scale, 0.01f);
    EXPECT_NEAR(pauseMin.y, c.top + kMargin * scale, 0.01f);
    auto [midMin, midMax] = pixels(middle);
    EXPECT_NEAR((midMin.x + midMax.x) * 0.5f, (c.left + w - c.right) * 0.5f, 0.01f);
    EXPECT_NEAR((midMin.y + midMax.y) * 0.5f, (c.top + h - c.bottom) * 0.5f, 0.01f);

    auto [veilMin, veilMax] = pixels(veil);
    EXPECT_NEAR(veilMin.x, 0.0f, 0.01f);
    EXPECT_NEAR(veilMin.y, 0.0f, 0.01f);
    EXPECT_NEAR(veilMax.x, w, 0.01f);
    EXPECT_NEAR(veilMax.y, h, 0.01f);

    auto [picMin, picMax] = pixels(picture);
    const Vec2 picSize = picMax - picMin;
    EXPECT_NEAR(picSize.x / picSize.y, 1280.0f / 720.0f, 1e-3f);
    EXPECT_LE(picMin.x, 0.01f);
    EXPECT_LE(picMin.y, 0.01f);
    EXPECT_GE(picMax.x, w - 0.01f);
    EXPECT_GE(picMax.y, h - 0.01f);
    EXPECT_TRUE(std::fabs(picSize.x - w) < 0.01f || std::fabs(picSize.y - h) < 0.01f)
        << "covers the screen with room to spare: " << picSize.x << "x" << picSize.y;

    auto [shadeMin, shadeMax] = pixels(shade);
    EXPECT_NEAR(shadeMin.x, 0.0f, 0.01f);
    EXPECT_NEAR(shadeMax.x, w, 0.01f);
    EXPECT_NEAR(shadeMax.y, h - c.bottom, 0.01f);
    EXPECT_NEAR(shadeMax.y - shadeMin.y, 260.0f * scale, 0.01f);
  }
}

TEST(WidgetsTest, SpriteLoadsAPngWithItsSizeAndPixels) {
  // A 2x1 picture: an opaque red pixel, then a half-transparent blue one.
  const uint8_t rgba[] = {255, 0, 0, 255, 0, 0, 255, 128};
  // The process id keeps test processes running at the same time from sharing a file.
  std::filesystem::path file = std::filesystem::temp_directory_path() /
                               ("ramprider-sprite-" + std::to_string(::getpid()) + ".png");
  // The last argument is the row stride: 2 pixels of 4 bytes. The writer returns 0 on failure.
  ASSERT_NE(stbi_write_png(file.c_str(), 2, 1, 4, rgba, 8), 0);
  std::string problem;
  auto sprite = Sprite::Load(file, &problem);
  // Removed before the assertion, which would leave the test early and the file behind if loading
  // failed.
  std::filesystem::remove(file);
  ASSERT_NE(sprite, nullptr) << problem;
  EXPECT_EQ(sprite->width(), 2);
  EXPECT_EQ(sprite->height(), 1);
  // Byte equality also shows that colour is not multiplied by alpha, which would turn the blue 255
  // into 128.
  EXPECT_EQ(sprite->pixels(), std::vector<uint8_t>(rgba, rgba + 8));
}

TEST(WidgetsTest, SpriteLoadNamesTheFileOnFailure) {
  std::string problem;
  EXPECT_EQ(Sprite::Load("/nonexistent/arrow.png", &problem), nullptr);
  EXPECT_NE(problem.find("/nonexistent/arrow.png"), std::string::npos) << problem;
}

// The opaque core of a sprite: every pixel in it fully opaque, and as large as the shape
// allows, for shapes the widgets use and ones that have none.
TEST(WidgetsTest, SpriteOpaqueCoreIsAFullyOpaqueBlockAboutTheMiddle) {
  constexpr int kSize = 40;
  struct Case {
    const char* shape;
    bool (*opaque)(int x, int y);
    int smallestSide;  // 0: no core
  };
  const Case cases[] = {
      {"solid", [](int, int) { return true; }, kSize},
      // A face with corners rounded by 8 pixels: the core keeps most of it.
      {"rounded",
       [](int x, int y) {
         const float cx = std::clamp(x + 0.5f, 8.0f, kSize - 8.0f);
         const float cy = std::clamp(y + 0.5f, 8.0f, kSize - 8.0f);
         return std::hypot(x + 0.5f - cx, y + 0.5f - cy) <= 8.0f;
       },
       30},
      {"soft edge", [](int x, int y) { return x > 2 && y > 2 && x < kSize - 3 && y < kSize - 3; },
       34},
      {"ring", [](int x, int y) { return std::abs(x - 20) > 6 || std::abs(y - 20) > 6; }, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> rgba(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) rgba[(y * kSize + x) * 4 + 3] = c.opaque(x, y) ? 255 : 0;
    const Sprite sprite(c.shape, kSize, kSize, rgba);
    const Sprite::PixelRect core = sprite.OpaqueCore();
    if (c.smallestSide == 0) {
      EXPECT_TRUE(core.empty()) << c.shape;
      continue;
    }
    ASSERT_FALSE(core.empty()) << c.shape;
    EXPECT_GE(std::min(core.x1 - core.x0, core.y1 - core.y0), c.smallestSide) << c.shape;
    for (int y = core.y0; y < core.y1; ++y)
      for (int x = core.x0; x < core.x1; ++x) ASSERT_TRUE(c.opaque(x, y)) << c.shape;
  }
}

}  // namespace
