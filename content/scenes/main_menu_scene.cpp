/*
 * Builds the main menu's scene: a controller object, the backdrop, and one canvas holding the home
 * screen, mode choice, level grids, garage, loading screen and dialogs, made together in one pass.
 * Moving between them is left to the MainMenu component: the builder stores the screens in its
 * fields and gives the buttons actions that call its methods. The daily reward, the rating prompt
 * and the player's own levels have components of their own beside it. The order of the build
 * counts, since later steps read pointers that earlier ones set.
 */
#include "content/scenes/main_menu_scene.h"

#include <string>

#include "content/assets/content_sounds.h"
#include "content/editor/player_level_session.h"
#include "content/editor_ui/editor_session.h"
#include "content/levels/level_catalogue.h"
#include "content/menu/keyboard_focus.h"
#include "content/menu/loading_caption.h"
#include "content/menu/my_levels_screen.h"
#include "content/scenes/editor_scene.h"
#include "content/scenes/menu_backdrop.h"
#include "content/sprites/menu_art.h"
#include "content/widgets/level_grid_builder.h"
#include "content/widgets/widget_kit.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/widget_helpers.h"
#include "game/ads/house_ad_overlay.h"
#include "game/audio/main_menu_sound_manager.h"
#include "game/front_end/daily_reward_schedule.h"
#include "game/front_end/garage_bike_info.h"
#include "game/front_end/main_menu.h"
#include "game/front_end/rating_prompt.h"
#include "game/level_objects/back_ground_change.h"
#include "game/state/controls_guide.h"

using engine::Vec2;
using engine::Vec4;

namespace content {

namespace {

const engine::Color kSoftText{0.85f, 0.9f, 1.0f, 1.0f};
const engine::Color kGoldText{1.0f, 0.85f, 0.35f, 1.0f};
constexpr Vec2 kIconButton{kThumbSide, kThumbSide};
// The bottom middle buttons stand above the advertising banner there, with a thumb's margin: a
// press on a button's lower edge must not land on the ad.
constexpr float kAboveTheBanner = HouseAdOverlay::kBannerSize.y + 20.0f;
constexpr Vec2 kLevelCell{150.0f, 130.0f};
// The first grid starts at level 0 and the second at 8, so this count is also where the second
// begins (the 8 passed in Build). The second has one entry more, for the free coins arena.
constexpr int kFirstGridEntries = 8;
constexpr int kSecondGridEntries = 9;

// "+100 COINS". Built by appending: g++ 12 warns wrongly about "+" + std::to_string(...).
std::string RewardText() {
  std::string text = "+";
  text += std::to_string(MainMenu::kDailyReward);
  text += " COINS";
  return text;
}

// Works for the length of one Build call, while the button actions live on with the scene. They
// capture pointers to components or objects by value and never `this`, because the builder is gone
// by the time a button is pressed.
class MainMenuBuilder {
 public:
  explicit MainMenuBuilder(engine::Scene& scene) : scene_(scene), kit_(scene) {}

  void Build() {
    // The controller comes first: the backdrop and the screens take menu_ from here on, and the
    // kit gets its click sound.
    BuildController();
    backdrop_ = MenuBackdrop::Build(scene_, menu_);
    canvas_ = kit_.Canvas("Canvas");
    // On the canvas, which is always active: the reward panel itself starts hidden.
    schedule_ = canvas_->AddComponent<DailyRewardSchedule>();
    // The reward button on the home screen copies schedule_ when it is built, so the component
    // above must exist by now; a null copied here would stay null.
    BuildHome();
    BuildModeSelection();
    // BuildLevelScreen gives two results: it returns the grid and leaves the screen around it in
    // screen_. The next call overwrites screen_, so it is stored in the menu before the second
    // grid is built.
    menu_->levels = BuildLevelScreen("LevelSelection", "MEGA RAMP", 1, 0, kFirstGridEntries);
    menu_->levelSelectionObj = screen_;
    menu_->levels1 =
        BuildLevelScreen("LevelSelection1", "IMPOSSIBLE STUNTS", 2, 8, kSecondGridEntries);
    menu_->levelSelectionObj1 = screen_;
    BuildGarage();
    BuildMyLevels();
    BuildLoading();
    BuildRateUs();
    BuildAbout();
    BuildDailyReward();
    BuildRatingPrompt();
    BuildKeyboardFocus(kit_, canvas_);
    // The focus component is on the canvas only once the call above has run, which is why the MY
    // LEVELS screen, built earlier, gets it here.
    myLevels_->focus = canvas_->GetComponent<KeyboardFocus>();
  }

 private:
  void BuildController() {
    engine::GameObject* controller = scene_.CreateObject("MainMenu");
    animator_ = controller->AddComponent<engine::Animator>();
    menu_ = controller->AddComponent<MainMenu>();
    menu_->animator = animator_;
    sounds_ = controller->AddComponent<MainMenuSoundManager>();
    sounds_->menuMusic = ContentSounds::Load("music_menu");
    sounds_->buttonClickSound = ContentSounds::Load("click");
    sounds_->MusicAudioSource =
        scene_.CreateObject("Music", controller->transform())->AddComponent<engine::AudioSource>();
    sounds_->SoundAudioSource =
        scene_.CreateObject("Sound", controller->transform())->AddComponent<engine::AudioSource>();
    // Set before the kit makes its first button. The lambda copies the sound manager's pointer, as
    // sounds_ goes away with the builder.
    kit_.SetClickSound(
        [sounds = sounds_] { sounds->PlaySound(MainMenuSoundManager::kButtonClick); });
  }

  // A round icon button with a caption under it.
  engine::Button* SideButton(const std::string& name, engine::GameObject* parent, Vec2 anchorAt,
                             Vec2 position, ButtonStyle style, Icon icon,
                             const std::string& caption, WidgetKit::Action action) {
    engine::Button* button = kit_.IconButton(name, parent, {anchorAt, position, kIconButton}, style,
                                             icon, std::move(action));
    engine::Image* pill = kit_.Picture("Caption", button->gameObject(),
                                       {anchor::kBottom, Vec2(0.0f, -36.0f), Vec2(150.0f, 30.0f)},
                                       MenuArt::Pill(150, 30));
    pill->raycastTarget = false;
    kit_.Label("Text", pill->gameObject(), {anchor::kCentre, Vec2(0.0f, 1.0f), Vec2(150.0f, 30.0f)},
               caption, 20.0f);
    return button;
  }

  // The action comes from the caller, as the way back differs: the mode choice uses back_mode, the
  // level grids Back and the garage BackToLevelSelection.
  engine::Button* BackButton(engine::GameObject* parent, WidgetKit::Action action) {
    return kit_.IconButton("Back", parent,
                           {anchor::kTopLeft, Vec2(24.0f, -24.0f), Vec2(kThumbSide)},
                           ButtonStyle::Dark, Icon::Back, std::move(action));
  }

  void ScreenTitle(engine::GameObject* screen, const std::string& text) {
    kit_.EdgeShade("TopShade", screen, true, 170.0f);
    kit_.Title("Title", screen, {anchor::kTop, Vec2(0.0f, -28.0f), Vec2(900.0f, 70.0f)}, text,
               56.0f);
  }

  void BuildHome() {
    MainMenu* m = menu_;
    engine::GameObject* home = kit_.Screen("Home", canvas_, true);
    m->mainMenuObj = home;
    kit_.EdgeShade("TopShade", home, true, 220.0f);
    kit_.EdgeShade("BottomShade", home, false, 220.0f);
    kit_.Title("Title", home, {anchor::kTop, Vec2(0.0f, -30.0f), Vec2(900.0f, 100.0f)},
               "RAMP RIDER", 88.0f);
    kit_.Label("Subtitle", home, {anchor::kTop, Vec2(0.0f, -128.0f), Vec2(900.0f, 36.0f)},
               "MEGA RAMPS  -  IMPOSSIBLE STUNTS", 26.0f, kGoldText);
    // The home screen and the garage have a counter each, coinText and cointtext2, so a change in
    // coins has to reach both.
    m->coinText = kit_.CoinCounter("Coins", home,
                                   {anchor::kTopRight, Vec2(-24.0f, -24.0f), Vec2(210.0f, 58.0f)});
    kit_.TextButton(
        "Play", home, {anchor::kBottom, Vec2(0.0f, kAboveTheBanner), Vec2(340.0f, 100.0f)},
        ButtonStyle::Primary, "PLAY", [m] { m->PlayGame(); }, 52.0f);

    BuildHomeSideButtons(home);
  }

  // The columns go in steps of 140: 150, 10, -130 on the left and 80, -60, -200 on the right. A
  // step has to hold the button's kThumbSide and the 36 units its caption hangs below.
  void BuildHomeSideButtons(engine::GameObject* home) {
    MainMenu* m = menu_;
    SideButton("DailyRewardButton", home, anchor::kLeft, Vec2(40.0f, 150.0f), ButtonStyle::Buy,
               Icon::Gift, "DAILY", [schedule = schedule_] { schedule->Open(); });
    SideButton("RateUs", home, anchor::kLeft, Vec2(40.0f, 10.0f), ButtonStyle::Secondary,
               Icon::Star, "RATE US", [m] { m->RateUsDialog(); });
    SideButton("MoreGames", home, anchor::kLeft, Vec2(40.0f, -130.0f), ButtonStyle::Secondary,
               Icon::Grid, "MORE GAMES", [m] { m->NewMoreApps(); });
    SideButton("About", home, anchor::kRight, Vec2(-40.0f, 80.0f), ButtonStyle::Dark, Icon::Info,
               "ABOUT", [m] { m->AboutUsDialog(); });
    SideButton("Privacy", home, anchor::kRight, Vec2(-40.0f, -60.0f), ButtonStyle::Dark,
               Icon::Shield, "PRIVACY", [m] { m->PrivacyPolicy(); });
    // A new level of the player's own, in the editor.
    SideButton("Create", home, anchor::kRight, Vec2(-40.0f, -200.0f), ButtonStyle::Buy,
               Icon::Settings, "CREATE", [] {
                 // The session is prepared before the scene is loaded, because BuildEditorScene
                 // works on whichever session is current and opens one itself just when there is
                 // none.
                 EditorSession::OpenForCreate();
                 engine::SceneManager::LoadScene(kEditorSceneName);
               });
  }

  // A mode card: a button with a landscape picture, the mode's name and what it holds.
  void ModeCard(engine::GameObject* screen, const std::string& name, float x, ButtonStyle style,
                const std::string& title, const std::string& detail, int mode,
                bool changingPicture) {
    MainMenu* m = menu_;
    Vec2 size(440.0f, 340.0f);
    engine::Button* card = kit_.TextButton(name, screen, {anchor::kCentre, Vec2(x, -30.0f), size},
                                           style, "", [m, mode] { m->ModeSelected(mode); });
    engine::GameObject* o = card->gameObject();
    Place picture{anchor::kTop, Vec2(0.0f, -18.0f), Vec2(404.0f, 210.0f)};
    // Two pictures lie on the same spot, the lower one made first. For mode 1 they are sceneries 1
    // and 0, ready to fade; for mode 2 both are scenery 2, so the card looks like a single still
    // picture.
    engine::Image* lower =
        kit_.Picture("PictureBack", o, picture, MenuArt::Scenery(mode == 1 ? 1 : 2));
    engine::Image* upper = kit_.Picture("Picture", o, picture, MenuArt::Scenery(mode == 1 ? 0 : 2));
    lower->raycastTarget = upper->raycastTarget = false;
    if (changingPicture) {
      auto* fade = o->AddComponent<BackGroundChange>();
      fade->bG1 = upper;
      fade->bG2 = lower;
      // The upper image already shows entry 0 and the lower entry 1; keep the two in step when the
      // list changes.
      fade->sprites = {MenuArt::Scenery(0), MenuArt::Scenery(1), MenuArt::Scenery(2)};
      fade->speed = 0.8f;
    }
    // From the bottom of the 340 high card the detail takes 26 to 56 and the name 62 to 112. The
    // picture ends at 340 - 18 - 210 = 112, so it just touches the name and neither can grow
    // without an overlap.
    kit_.Title("Name", o, {anchor::kBottom, Vec2(0.0f, 62.0f), Vec2(size.x, 50.0f)}, title, 40.0f);
    kit_.Label("Detail", o, {anchor::kBottom, Vec2(0.0f, 26.0f), Vec2(size.x, 30.0f)}, detail,
               22.0f, kSoftText);
  }

  void BuildModeSelection() {
    MainMenu* m = menu_;
    engine::GameObject* screen = kit_.Screen("ModeSelection", canvas_, false);
    m->modeselectionObject = screen;
    ScreenTitle(screen, "CHOOSE A MODE");
    BackButton(screen, [m] { m->back_mode(); });
    // The 1 or 2 given here is what ModeSelected gets, and it also picks the scenery. At 250
    // either side of the middle, cards of 440 leave 60 between them.
    ModeCard(screen, "MegaRamp", -250.0f, ButtonStyle::Primary, "MEGA RAMP",
             "8 levels of giant jumps", 1, true);
    ModeCard(screen, "ImpossibleStunts", 250.0f, ButtonStyle::Secondary, "IMPOSSIBLE STUNTS",
             "8 levels and the free coins arena", 2, false);
  }

  // A level grid's screen: its title, the back button and the grid; the first grid also gets
  // the page tabs and arrows, which the grid offers only while its levels fill several pages.
  engine::GameObject* BuildLevelScreen(const std::string& name, const std::string& title, int mode,
                                       int firstLevel, int entries) {
    MainMenu* m = menu_;
    screen_ = kit_.Screen(name, canvas_, false);
    ScreenTitle(screen_, title);
    BackButton(screen_, [m] { m->Back(); });
    LevelGridBuilder::Layout layout;
    layout.name = mode == 1 ? "Levels" : "Levels1";
    layout.firstLevel = firstLevel;
    layout.entries = entries;
    layout.columns = mode == 1 ? 4 : 5;
    layout.style = mode == 2 ? ButtonStyle::Secondary : ButtonStyle::Primary;
    layout.cell = kLevelCell;
    LevelGridBuilder grids(kit_, levels_);
    engine::GameObject* grid =
        grids.Build(screen_, layout, [m](int level) { m->LevelSelected(level); });
    if (mode == 1) {
      // The tabs are read by position, so there must be at least four, running from easy to
      // impossible. A press on a tab hands its page number to the menu, while the arrows just say
      // left or right.
      const auto tabs = grids.AddPageTabs(screen_, grid, Vec2(0.0f, -108.0f),
                                          [m](int page) { m->LevelDifficultyButtonPressed(page); });
      m->easyLevels = tabs[0];
      m->mediumLevels = tabs[1];
      m->hardLevels = tabs[2];
      m->impossibleLevels = tabs[3];
      grids.AddArrows(
          screen_, grid, [m] { m->Left(); }, [m] { m->Right(); });
    }
    return grid;
  }

  // The levels the player made, beside the two modes of shipped levels.
  void BuildMyLevels() {
    // Reads the mode choice and the home screen back out of the menu, so BuildHome and
    // BuildModeSelection must have run. The button that opens the list is put on the mode choice's
    // screen, not on one of its own.
    myLevels_ = BuildMyLevelsScreen(kit_, canvas_, menu_, menu_->modeselectionObject.get(),
                                    menu_->mainMenuObj.get());
    MyLevelsScreen* screen = myLevels_;
    kit_.TextButton(
        "MyLevels", menu_->modeselectionObject.get(),
        {anchor::kTopRight, Vec2(-24.0f, -24.0f), Vec2(250.0f, kThumbSide)}, ButtonStyle::Buy,
        "MY LEVELS", [screen] { screen->Open(); }, 32.0f);
  }

  void BuildGarage() {
    MainMenu* m = menu_;
    engine::GameObject* garage = kit_.Screen("Garage", canvas_, false);
    m->vehicleSelectionObj = garage;
    ScreenTitle(garage, "GARAGE");
    BackButton(garage, [m] { m->BackToLevelSelection(); });
    m->cointtext2 = kit_.CoinCounter(
        "Coins", garage, {anchor::kTopRight, Vec2(-24.0f, -24.0f), Vec2(210.0f, 58.0f)});

    auto* info = garage->AddComponent<GarageBikeInfo>();
    info->menu = m;
    info->name = kit_.Title("BikeName", garage,
                            {anchor::kTop, Vec2(0.0f, -108.0f), Vec2(800.0f, 50.0f)}, "", 40.0f);
    info->description =
        kit_.Label("BikeDescription", garage,
                   {anchor::kTop, Vec2(0.0f, -158.0f), Vec2(900.0f, 60.0f)}, "", 24.0f, kSoftText);
    info->owned =
        kit_.Label("Owned", garage,
                   {anchor::kBottom, Vec2(0.0f, kAboveTheBanner + 100.0f), Vec2(300.0f, 30.0f)},
                   "OWNED", 24.0f, engine::Color(0.5f, 1.0f, 0.5f, 1.0f));

    m->PreviousBikeButton =
        kit_.IconButton("PreviousBike", garage, {anchor::kLeft, Vec2(60.0f, 0.0f), Vec2(96.0f)},
                        ButtonStyle::Secondary, Icon::Left, [m] { m->PreviousBike(); })
            ->gameObject();
    m->NextBikeButton =
        kit_.IconButton("NextBike", garage, {anchor::kRight, Vec2(-60.0f, 0.0f), Vec2(96.0f)},
                        ButtonStyle::Secondary, Icon::Right, [m] { m->NextBike(); })
            ->gameObject();
    // The price stands on the same spot as the OWNED label, and BUY below on the same spot as
    // RIDE. They work as alternatives: if both of a pair were active they would be drawn over each
    // other.
    m->buyText =
        kit_.Label("Price", garage,
                   {anchor::kBottom, Vec2(0.0f, kAboveTheBanner + 100.0f), Vec2(400.0f, 40.0f)}, "",
                   34.0f, kGoldText);
    m->BuyButton =
        kit_.TextButton(
                "Buy", garage, {anchor::kBottom, Vec2(0.0f, kAboveTheBanner), Vec2(300.0f, 90.0f)},
                ButtonStyle::Buy, "BUY", [m] { m->BuyVehicle(); }, 44.0f)
            ->gameObject();
    m->BikeSelectButton =
        kit_.TextButton(
                "Select", garage,
                {anchor::kBottom, Vec2(0.0f, kAboveTheBanner), Vec2(300.0f, 90.0f)},
                ButtonStyle::Primary, "RIDE", [m] { m->BikeSelected(); }, 44.0f)
            ->gameObject();

    // Made after the rest of the garage so that it lies over it, and switched off until the menu
    // shows it through msg.
    engine::Image* msg = kit_.Picture("NotEnoughCoins", garage,
                                      {anchor::kCentre, Vec2(0.0f, 40.0f), Vec2(620.0f, 150.0f)},
                                      MenuArt::Panel(620, 150, Vec4(0.45f, 0.06f, 0.08f, 0.95f)));
    kit_.Title("Text", msg->gameObject(), {anchor::kTop, Vec2(0.0f, -22.0f), Vec2(600.0f, 50.0f)},
               "NOT ENOUGH COINS", 40.0f);
    kit_.Label("Hint", msg->gameObject(), {anchor::kBottom, Vec2(0.0f, 26.0f), Vec2(600.0f, 30.0f)},
               "Finish levels and claim the daily reward to earn more.", 22.0f, kSoftText);
    msg->gameObject()->SetActive(false);
    m->msg = msg->gameObject();
  }

  void BuildLoading() {
    // A veil over the whole screen that takes every press, the scenery on it.
    engine::Image* screen = kit_.Picture("Loading", canvas_, {}, nullptr, engine::Color::Black());
    // The empty place given above sets no size; the stretch makes the veil cover the whole screen,
    // whatever its shape.
    engine::SetStretch(screen->gameObject(), engine::UIRect::Stretch::Screen);
    kit_.Backdrop("Scenery", screen->gameObject(), MenuArt::Scenery(0));
    kit_.EdgeShade("Shade", screen->gameObject(), false, 300.0f);
    kit_.Title("Text", screen->gameObject(),
               {anchor::kBottom, Vec2(0.0f, 120.0f), Vec2(900.0f, 70.0f)}, "LOADING...", 60.0f);
    auto* caption = screen->gameObject()->AddComponent<LoadingCaption>();
    caption->text =
        kit_.Label("Level", screen->gameObject(),
                   {anchor::kBottom, Vec2(0.0f, 70.0f), Vec2(900.0f, 36.0f)}, "", 30.0f, kGoldText);
    screen->gameObject()->SetActive(false);
    menu_->loadingScreenObj = screen->gameObject();
  }

  // Relies on the kit naming a dialog's inner box "Panel". Content goes into that box, while the
  // dialog around it is the object to show and hide.
  engine::GameObject* PanelOf(engine::GameObject* dialog) {
    return dialog->transform()->Find("Panel")->gameObject();
  }

  void CloseButton(engine::GameObject* panel, WidgetKit::Action action) {
    kit_.IconButton("Close", panel, {anchor::kTopRight, Vec2(-12.0f, -12.0f), Vec2(kThumbSide)},
                    ButtonStyle::Danger, Icon::Close, std::move(action));
  }

  void BuildRateUs() {
    MainMenu* m = menu_;
    engine::GameObject* dialog =
        kit_.Dialog("RateUsDialog", canvas_, Vec2(640.0f, 380.0f), "RATE US", false);
    engine::GameObject* panel = PanelOf(dialog);
    kit_.Label("Text", panel, {anchor::kCentre, Vec2(0.0f, 40.0f), Vec2(600.0f, 36.0f)},
               "Enjoying the ride? A rating helps us build more ramps.", 24.0f, kSoftText);
    // Centres run from -120 to 120 in steps of 60, so five stars of 52 sit evenly about the middle
    // with 8 between them. They are pictures to look at, unlike the stars of the rating prompt,
    // and take no presses.
    for (int i = 0; i < 5; ++i)
      kit_.Picture(
              "Star" + std::to_string(i), panel,
              {anchor::kCentre, Vec2(-120.0f + 60.0f * static_cast<float>(i), -20.0f), Vec2(52.0f)},
              MenuArt::Star(52, true))
          ->raycastTarget = false;
    kit_.TextButton("RateNow", panel,
                    {anchor::kBottom, Vec2(-140.0f, 30.0f), Vec2(250.0f, kThumbSide)},
                    ButtonStyle::Primary, "RATE NOW", [m] { m->RateUs(); });
    kit_.TextButton(
        "StorePage", panel, {anchor::kBottom, Vec2(140.0f, 30.0f), Vec2(250.0f, kThumbSide)},
        ButtonStyle::Secondary, "STORE PAGE", [m] { m->NewRateUs(); }, 30.0f);
    // The cross calls the same RateUsDialog as the RATE US button on the home screen, so that
    // method has to both open and close the dialog. The ABOUT dialog works the same way.
    CloseButton(panel, [m] { m->RateUsDialog(); });
    m->rateUsDialogObj = dialog;
  }

  // What the game is, then its controls for each hand: the keyboard's keys as the player set
  // them, the touch screen's buttons and the gamepad's.
  void BuildAbout() {
    MainMenu* m = menu_;
    engine::GameObject* dialog =
        kit_.Dialog("AboutUsDialog", canvas_, Vec2(1160.0f, 610.0f), "ABOUT", false);
    engine::GameObject* panel = PanelOf(dialog);
    const char* lines[] = {
        "RAMP RIDER  -  version 1.0",
        "Ride giant ramps, pass every checkpoint, flip for the crowd and race the clock.",
        "Sounds and music made for this game. Thanks for playing!"};
    for (int i = 0; i < 3; ++i)
      kit_.Label("Line" + std::to_string(i), panel,
                 {anchor::kCentre, Vec2(0.0f, 222.0f - 34.0f * static_cast<float>(i)),
                  Vec2(1100.0f, 32.0f)},
                 lines[i], i == 0 ? 28.0f : 22.0f, i == 0 ? kGoldText : kSoftText);
    const ControlsGuide::Hand hands[] = {ControlsGuide::Hand::Keys, ControlsGuide::Hand::Touch,
                                         ControlsGuide::Hand::Gamepad};
    // The touch lines say where a button is, so their column is the widest.
    const float columnX[] = {-390.0f, 0.0f, 390.0f};
    // With the centres above, the columns span -540 to -240, -230 to 230 and 240 to 540: a gap of
    // 10 between neighbours, and 1080 in all on a panel of 1160.
    const float columnWidth[] = {300.0f, 460.0f, 300.0f};
    for (int h = 0; h < 3; ++h) {
      const char* title = ControlsGuide::Title(hands[h]);
      kit_.Label(std::string("Controls") + title, panel,
                 {anchor::kCentre, Vec2(columnX[h], 118.0f), Vec2(columnWidth[h], 32.0f)}, title,
                 24.0f, kGoldText);
      // Read once while the menu is built, so a key changed afterwards appears when the scene is
      // built again.
      const std::vector<ControlsGuide::Line> guide = ControlsGuide::Lines(hands[h]);
      // Lines go down from 86 in steps of 28. The panel's lower edge is at -305, so the fourteenth
      // line, centred at -278, is the last that fits; a longer guide would need a higher panel.
      for (size_t i = 0; i < guide.size(); ++i)
        kit_.Label(std::string(title) + std::to_string(i), panel,
                   {anchor::kCentre, Vec2(columnX[h], 86.0f - 28.0f * static_cast<float>(i)),
                    Vec2(columnWidth[h], 28.0f)},
                   guide[i].control + ":  " + guide[i].how, 21.0f, kSoftText);
    }
    CloseButton(panel, [m] { m->AboutUsDialog(); });
    m->aboutUsDialogObj = dialog;
  }

  void BuildDailyReward() {
    MainMenu* m = menu_;
    engine::GameObject* dialog =
        kit_.Dialog("DailyReward", canvas_, Vec2(560.0f, 440.0f), "DAILY REWARD", false);
    engine::GameObject* panel = PanelOf(dialog);
    kit_.Picture("Coin", panel, {anchor::kCentre, Vec2(0.0f, 60.0f), Vec2(110.0f)},
                 MenuArt::Coin(110))
        ->raycastTarget = false;
    kit_.Title("Amount", panel, {anchor::kCentre, Vec2(0.0f, -22.0f), Vec2(500.0f, 50.0f)},
               RewardText(), 44.0f);
    // The component sits on the canvas and gets the hidden dialog here; the menu gets the same one
    // below in dailyRewardPanel, so both can show or hide it.
    DailyRewardSchedule* schedule = schedule_;
    schedule->panel = dialog;
    schedule->status =
        kit_.Label("Status", panel, {anchor::kCentre, Vec2(0.0f, -72.0f), Vec2(500.0f, 30.0f)},
                   DailyRewardSchedule::kReady, 24.0f, kSoftText);
    schedule->claimButton = kit_.TextButton(
        "Claim", panel, {anchor::kBottom, Vec2(-120.0f, 30.0f), Vec2(220.0f, kThumbSide)},
        ButtonStyle::Buy, "CLAIM", [m, schedule] {
          // A claim has two parts: the menu's comes first, then the schedule is told that it has
          // been made.
          m->ClaimDailyReward();
          schedule->Claimed();
        });
    // LATER just hides the dialog and tells neither the menu nor the schedule, so putting it off
    // is not counted as a claim.
    kit_.TextButton("Later", panel,
                    {anchor::kBottom, Vec2(120.0f, 30.0f), Vec2(220.0f, kThumbSide)},
                    ButtonStyle::Dark, "LATER", [dialog] { dialog->SetActive(false); });
    m->dailyRewardPanel = dialog;
  }

  void BuildRatingPrompt() {
    MainMenu* m = menu_;
    engine::GameObject* enjoying =
        kit_.Dialog("Enjoying", canvas_, Vec2(640.0f, 380.0f), "ENJOYING RAMP RIDER?", false);
    engine::GameObject* panel = PanelOf(enjoying);
    engine::GameObject* holder = scene_.CreateObject("RatingPrompt");
    auto* prompt = holder->AddComponent<RatingPrompt>();
    kit_.Label("Text", panel, {anchor::kCentre, Vec2(0.0f, 50.0f), Vec2(600.0f, 32.0f)},
               "Tap the stars to rate the game.", 24.0f, kSoftText);
    for (int i = 0; i < 5; ++i) {
      // Copied into the action, which therefore keeps its own number from 1 to 5 after the loop
      // has moved on.
      int stars = i + 1;
      engine::Button* star =
          kit_.IconButton("Star" + std::to_string(stars), panel,
                          {anchor::kCentre, Vec2(-192.0f + 96.0f * static_cast<float>(i), -20.0f),
                           Vec2(kThumbSide)},
                          ButtonStyle::Dark, Icon::None, [m, prompt, stars] {
                            m->Star_Rate_Work(stars);
                            prompt->StarsGiven(stars);
                          });
      // The dim star stays in place and the lit one lies exactly over it, so lighting a star means
      // just switching the upper picture on.
      kit_.Picture("Dim", star->gameObject(), {anchor::kCentre, Vec2(0.0f, 3.0f), Vec2(60.0f)},
                   MenuArt::Star(60, false))
          ->raycastTarget = false;
      engine::Image* lit =
          kit_.Picture("Lit", star->gameObject(), {anchor::kCentre, Vec2(0.0f, 3.0f), Vec2(60.0f)},
                       MenuArt::Star(60, true));
      lit->raycastTarget = false;
      lit->gameObject()->SetActive(false);
      // Added from left to right, so entry 0 is the first star and a rating of 3 covers entries 0
      // to 2.
      m->star_Img.emplace_back(lit->gameObject());
    }
    kit_.TextButton("NotNow", panel, {anchor::kBottom, Vec2(0.0f, 30.0f), Vec2(240.0f, kThumbSide)},
                    ButtonStyle::Dark, "NOT NOW", [m] { m->notNowRating(); });

    engine::GameObject* feed =
        kit_.Dialog("Feedback", canvas_, Vec2(600.0f, 340.0f), "THANK YOU!", false);
    kit_.Label("Text", PanelOf(feed), {anchor::kCentre, Vec2(0.0f, 20.0f), Vec2(560.0f, 32.0f)},
               "Would you rate us in the store too?", 26.0f, kSoftText);
    kit_.TextButton("Rate", PanelOf(feed),
                    {anchor::kBottom, Vec2(-130.0f, 30.0f), Vec2(230.0f, kThumbSide)},
                    ButtonStyle::Primary, "RATE", [m] { m->RatingSTar(); });
    // NOT NOW here and on the first dialog call the same notNowRating, so it has to serve
    // whichever of the two is open.
    kit_.TextButton("NotNow", PanelOf(feed),
                    {anchor::kBottom, Vec2(130.0f, 30.0f), Vec2(230.0f, kThumbSide)},
                    ButtonStyle::Dark, "NOT NOW", [m] { m->notNowRating(); });

    engine::GameObject* thanks =
        kit_.Dialog("Thanks", canvas_, Vec2(600.0f, 300.0f), "THANKS!", false);
    kit_.Label("Text", PanelOf(thanks), {anchor::kCentre, Vec2(0.0f, 10.0f), Vec2(560.0f, 32.0f)},
               "Your feedback helps us make the game better.", 24.0f, kSoftText);
    kit_.TextButton("Ok", PanelOf(thanks),
                    {anchor::kBottom, Vec2(0.0f, 30.0f), Vec2(200.0f, kThumbSide)},
                    ButtonStyle::Primary, "OK", [prompt] { prompt->CloseThanks(); });

    // The menu and the prompt hold the same three dialogs, and either can switch them. A panel
    // replaced in one has to be replaced in the other.
    m->enjoyingPanel = enjoying;
    m->feedpanel = feed;
    m->thankuPanel = thanks;
    prompt->enjoyingPanel = enjoying;
    prompt->feedpanel = feed;
    prompt->thankuPanel = thanks;
  }

  engine::Scene& scene_;
  WidgetKit kit_;
  // The pointers here are borrowed from the scene, which owns the objects; they are null until the
  // step of Build that sets them.
  MainMenu* menu_ = nullptr;
  engine::Animator* animator_ = nullptr;
  MainMenuSoundManager* sounds_ = nullptr;
  engine::GameObject* canvas_ = nullptr;
  engine::GameObject* screen_ = nullptr;
  MenuBackdrop backdrop_;
  DailyRewardSchedule* schedule_ = nullptr;
  MyLevelsScreen* myLevels_ = nullptr;
  // Loaded when the builder is made, before Build runs, and shared by both grids.
  LevelCatalogue levels_ = LevelCatalogue::LoadShipped();
};

}  // namespace

void BuildMainMenu(engine::Scene& scene) {
  // Back in the menu the player's own level is no longer being played: what is chosen here next
  // is a shipped level, or a level the MY LEVELS screen starts anew.
  PlayerLevelSession::End();
  MainMenuBuilder(scene).Build();
}

}  // namespace content
