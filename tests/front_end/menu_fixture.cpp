/*
 * Builds the menu scene in code and reads back what the menu did to it. Build creates the objects,
 * keeps pointers to them in the fixture and gives the same pointers to the menu component, so a
 * test acts through the component and checks through the fixture. The objects belong to the scene,
 * so a new load runs Build again and replaces the pointers, and they mean nothing before the first
 * load. The grid helpers rely on the child order that Grid lays down. MenuTest resets the process
 * state around each test and registers the scenes.
 */
#include "menu_fixture.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/tween_position.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/front_end/main_menu.h"
#include "game/process_state.h"

namespace {

// A null parent makes a root object. The active flag is the object's own, so a child can be active
// under a hidden screen, and the checks in this fixture read that own flag.
engine::GameObject* Panel(engine::Scene& scene, const char* name, engine::GameObject* parent,
                          bool active) {
  engine::GameObject* o = scene.CreateObject(name, parent ? parent->transform() : nullptr);
  o->SetActive(active);
  return o;
}

engine::GameObject* Grid(engine::Scene& scene, const char* name, engine::GameObject* screen,
                         int size, int firstLevel, MainMenu* menu) {
  engine::GameObject* grid = Panel(scene, name, screen, true);
  for (int i = 0; i < size; ++i) {
    engine::GameObject* entry = Panel(scene, ("Level" + std::to_string(i)).c_str(), grid, true);
    auto* button = entry->AddComponent<engine::Button>();
    // Entries start locked, with the button off and the lock shown, so an open entry in a test is
    // the menu's doing.
    button->interactable = false;
    // The listener keeps its own copy of the number. Entry 5 of a grid that starts at level 8
    // sends 5 + 8 = 13 to LevelSelected.
    int level = firstLevel + i;
    button->onClick.AddListener([menu, level] { menu->LevelSelected(level); });
    // The order matters: the label becomes child 0 and the lock child 1, and Unlocked finds the
    // lock by that index.
    Panel(scene, "Number", entry, true);
    Panel(scene, "Lock", entry, true);
  }
  return grid;
}

engine::Button* ButtonObject(engine::Scene& scene, const char* name, engine::GameObject* parent) {
  return Panel(scene, name, parent, true)->AddComponent<engine::Button>();
}

engine::Text* TextObject(engine::Scene& scene, const char* name, engine::GameObject* parent) {
  return Panel(scene, name, parent, true)->AddComponent<engine::Text>();
}

}  // namespace

void MenuFixture::Build(engine::Scene& scene) {
  engine::GameObject* controller = scene.CreateObject("MainMenu");
  animator = controller->AddComponent<engine::Animator>();
  // The component is created before the screens because the grid listeners capture its pointer.
  // Its references are filled in at the end of Build, before the first frame runs Start.
  menu = controller->AddComponent<MainMenu>();
  engine::GameObject* canvas = Panel(scene, "Canvas", nullptr, true);

  home = Panel(scene, "Home", canvas, true);
  modeSelection = Panel(scene, "ModeSelection", canvas, false);
  grid1Screen = Panel(scene, "LevelSelection", canvas, false);
  grid1 = Grid(scene, "Levels", grid1Screen, grid1Size, 0, menu);
  easy = ButtonObject(scene, "Easy", grid1Screen);
  medium = ButtonObject(scene, "Medium", grid1Screen);
  hard = ButtonObject(scene, "Hard", grid1Screen);
  impossible = ButtonObject(scene, "Impossible", grid1Screen);
  grid2Screen = Panel(scene, "LevelSelection1", canvas, false);
  // Level numbers of the second grid start at 8 whatever grid1Size is, so a test that resizes the
  // first grid does not shift them.
  grid2 = Grid(scene, "Levels1", grid2Screen, grid2Size, 8, menu);

  garage = Panel(scene, "Garage", canvas, false);
  prevBike = Panel(scene, "PreviousBike", garage, true);
  nextBike = Panel(scene, "NextBike", garage, true);
  buy = Panel(scene, "Buy", garage, true);
  select = Panel(scene, "Select", garage, true);
  priceText = TextObject(scene, "Price", garage);
  msg = Panel(scene, "NotEnoughCoins", garage, false);
  loading = Panel(scene, "Loading", canvas, false);
  rateUs = Panel(scene, "RateUsDialog", canvas, false);
  aboutUs = Panel(scene, "AboutUsDialog", canvas, false);
  // This panel and the next two start shown, so finding them hidden in a test means the menu
  // closed them.
  dailyReward = Panel(scene, "DailyReward", canvas, true);
  enjoying = Panel(scene, "Enjoying", canvas, true);
  feed = Panel(scene, "Feedback", canvas, true);
  thanks = Panel(scene, "Thanks", canvas, false);
  // The other pointers are overwritten on a reload, but this list is appended to. Without the
  // clear, a second load would leave five pointers into the old scene ahead of the new ones.
  stars.clear();
  for (int i = 0; i < starCount; ++i)
    stars.push_back(Panel(scene, ("Star" + std::to_string(i)).c_str(), enjoying, false));
  coinText = TextObject(scene, "Coins", canvas);
  coinText2 = TextObject(scene, "Coins2", garage);

  bikes = Panel(scene, "Bikes", nullptr, false);
  riders = Panel(scene, "Riders", nullptr, false);
  // Bike 0 and rider 0 start as the matching pair that is shown. ShownBike counts to the same 4,
  // so the two loops have to change together.
  for (int i = 0; i < 4; ++i) {
    Panel(scene, ("Bike" + std::to_string(i)).c_str(), bikes, i == 0);
    Panel(scene, ("Rider" + std::to_string(i)).c_str(), riders, i == 0);
  }
  auto* bikeTween = engine::TweenPosition::Attach(bikes, engine::Vec3(-10.0f, 0.0f, 0.0f),
                                                  engine::Vec3(0.0f), 0.5f);
  showcase = Panel(scene, "ShowcaseRider", nullptr, true);

  // A reference added to MainMenu needs its own line in this block, or the tests run without it.
  menu->animator = animator;
  menu->mainMenuObj = home;
  menu->levelSelectionObj = grid1Screen;
  menu->levelSelectionObj1 = grid2Screen;
  menu->modeselectionObject = modeSelection;
  menu->dailyRewardPanel = dailyReward;
  menu->levels = grid1;
  menu->levels1 = grid2;
  menu->easyLevels = easy;
  menu->mediumLevels = medium;
  menu->hardLevels = hard;
  menu->impossibleLevels = impossible;
  menu->vehicleSelectionObj = garage;
  menu->loadingScreenObj = loading;
  menu->rateUsDialogObj = rateUs;
  menu->aboutUsDialogObj = aboutUs;
  menu->PreviousBikeButton = prevBike;
  menu->NextBikeButton = nextBike;
  menu->BuyButton = buy;
  menu->BikeSelectButton = select;
  menu->msg = msg;
  menu->bicycles = bikes;
  menu->bicyclesTweenPosition = bikeTween;
  menu->bicycleRiders = riders;
  menu->coinText = coinText;
  menu->cointtext2 = coinText2;
  menu->buyText = priceText;
  menu->enjoyingPanel = enjoying;
  for (auto* star : stars) menu->star_Img.emplace_back(star);
  menu->thankuPanel = thanks;
  menu->feedpanel = feed;
  menu->bikerider1 = showcase;
}

engine::GameObject* MenuFixture::Entry(engine::GameObject* grid, int i) {
  return grid->transform()->GetChild(i)->gameObject();
}

// Both signs must agree: a hidden lock over a dead button, or a live button under a shown lock,
// counts as locked. The entry's screen may itself be hidden.
bool MenuFixture::Unlocked(engine::GameObject* grid, int i) {
  engine::GameObject* entry = Entry(grid, i);
  bool lockShown = entry->transform()->GetChild(1)->gameObject()->activeSelf();
  return !lockShown && entry->GetComponent<engine::Button>()->interactable;
}

std::vector<int> MenuFixture::UnlockedEntries(engine::GameObject* grid) {
  std::vector<int> out;
  for (int i = 0; i < grid->transform()->childCount(); ++i)
    if (Unlocked(grid, i)) out.push_back(i);
  return out;
}

std::vector<int> MenuFixture::ActiveEntries(engine::GameObject* grid) {
  std::vector<int> out;
  for (int i = 0; i < grid->transform()->childCount(); ++i)
    if (Entry(grid, i)->activeSelf()) out.push_back(i);
  return out;
}

// Bikes and riders are compared index by index. Bike 2 with rider 2 gives 2; bike 2 with rider 1
// gives -1 already at index 1, where the two differ. The parents' visibility plays no part, so the
// result is 0 right after Build although both holders are hidden.
int MenuFixture::ShownBike() const {
  int shown = -1;
  for (int i = 0; i < 4; ++i) {
    bool bike = bikes->transform()->GetChild(i)->gameObject()->activeSelf();
    bool rider = riders->transform()->GetChild(i)->gameObject()->activeSelf();
    if (bike != rider) return -1;
    if (bike) {
      if (shown != -1) return -1;
      shown = i;
    }
  }
  return shown;
}

int MenuFixture::transition() const {
  return animator->GetInteger(MainMenu::kTransitionParameter);
}

std::vector<int> MenuFixture::LitStars() const {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(stars.size()); ++i)
    if (stars[static_cast<size_t>(i)]->activeSelf()) out.push_back(i);
  return out;
}

void MenuTest::SetUp() {
  ResetProcessState();
  engine::Log::SetConsoleEnabled(false);
  // This flag is static, so a value left by an earlier test would send the menu straight to a
  // level grid.
  MainMenu::Levelselectionbool = false;
  services = Services::InstallRecording();
  rt.AddScene("Splash", [](engine::Scene& s) { s.CreateObject("Splash"); });
  rt.AddScene("MainMenu", [this](engine::Scene& s) { ui.Build(s); });
  // The builder looks up buildGameplay when the scene loads, not here, so a test or a derived
  // fixture can still replace it after SetUp.
  rt.AddScene("GamePlay", [this](engine::Scene& s) { buildGameplay(s); });
}

void MenuTest::TearDown() {
  // The runtime is shut down before the process state is reset, so the scene's objects do not
  // outlive the state they ran with.
  rt.Shutdown();
  ResetProcessState();
  engine::Log::SetConsoleEnabled(true);
}

void MenuTest::OpenMenu() {
  ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
  rt.Frame(kFrame);
}

void MenuTest::Seconds(double seconds) {
  // Part frames are rounded up, so at least the asked time passes. The small subtraction absorbs
  // rounding in the division: 0.9 s gives 54 frames even if the quotient lands just above 54.
  int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
  Frames(frames);
}

// The browser's list of opened addresses is kept, so it runs on from the start of the test.
void MenuTest::ClearRequests() {
  services.ads->Clear();
  services.analytics->Clear();
}
