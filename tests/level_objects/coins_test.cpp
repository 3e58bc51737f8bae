// Coin pick-ups and coin areas on the fixture level: collection by any body, the saved purse,
// the free-coins counter and the one-child-per-frame area passes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/level_objects/coin_area.h"
#include "game/level_objects/coins_manager.h"
#include "game/level_play/gameplay.h"
#include "game/state/saved_state.h"
#include "tests/level_objects/level_fixture.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec3;

// `at` is a place in the world even when a parent is given: BuildArea passes x = 30 for a coin
// whose parent also stands at x = 30. The box is a trigger, so bodies overlap the coin rather than
// bump into it.
GameObject* Coin(Scene& scene, Vec3 at, GameObject* parent = nullptr) {
  GameObject* coin = scene.CreateObject("Coin", parent ? parent->transform() : nullptr);
  coin->transform()->SetPosition(at);
  auto* box = coin->AddComponent<engine::BoxCollider>();
  box->SetSize({1.0f, 1.0f, 1.0f});
  box->SetIsTrigger(true);
  coin->AddComponent<CoinsManager>();
  return coin;
}

// A body the test moves by hand: kinematic, so it stays where it is put.
GameObject* Crate(Scene& scene, Vec3 at, bool withBody = true) {
  GameObject* crate = scene.CreateObject("Crate");
  crate->transform()->SetPosition(at);
  crate->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  if (withBody) crate->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  return crate;
}

using CoinTest = LevelFixture;

TEST_F(CoinTest, AnyBodyCollectsOneCoinIntoTheSavedPurseAtOnce) {
  // Written before Load, so that the level starts from a purse of 40 instead of zero.
  SavedState::Write(SavedState::Coins, 40);
  GameObject *bikeCoin = nullptr, *crateCoin = nullptr, *childCoin = nullptr, *staticCoin = nullptr;
  GameObject *crate = nullptr, *carrier = nullptr, *wall = nullptr;
  Load([&](Scene& scene) {
    // The four coins stand 10 units apart along x, so each visitor below can touch no coin but its
    // own.
    bikeCoin = Coin(scene, {0.0f, 1.0f, 10.0f});
    crateCoin = Coin(scene, {10.0f, 1.0f, 10.0f});
    childCoin = Coin(scene, {20.0f, 1.0f, 10.0f});
    staticCoin = Coin(scene, {30.0f, 1.0f, 10.0f});
    crate = Crate(scene, {10.0f, 5.0f, 0.0f});
    // A collider whose body sits on its parent.
    carrier = Crate(scene, {20.0f, 5.0f, 0.0f});
    GameObject* part = scene.CreateObject("Part", carrier->transform());
    // The part sits 2 units ahead of its carrier. With the carrier moved to z = 8 the part is at z
    // = 10, on the coin, while the carrier's own box ends at 8.25, short of the coin's edge at
    // 9.5.
    part->transform()->SetLocalPosition({0.0f, 0.0f, 2.0f});
    part->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    // No rigidbody, so this is a collider that no body stands behind.
    wall = Crate(scene, {30.0f, 5.0f, 0.0f}, false);
  });
  StartLevel();
  Gameplay& gp = *s.gameplay;
  ASSERT_EQ(gp.coinsObj.coinCount, 40);

  PlaceBike({0.0f, 0.45f, 10.0f});
  EXPECT_FALSE(Active(bikeCoin));
  EXPECT_EQ(gp.coinsObj.coinCount, 41);
  // The saved value is checked straight after the pick-up, before the level ends, so saving cannot
  // be put off until then.
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 41);
  EXPECT_TRUE(Active(gp.coinsObj.coinAnimation));

  crate->transform()->SetPosition({10.0f, 1.0f, 10.0f});
  carrier->transform()->SetPosition({20.0f, 1.0f, 8.0f});
  wall->transform()->SetPosition({30.0f, 1.0f, 10.0f});
  Frames(2);
  EXPECT_FALSE(Active(crateCoin));
  EXPECT_FALSE(Active(childCoin));
  EXPECT_TRUE(Active(staticCoin));
  // The crate and the carried part add one each to 41; the wall lies on its coin and adds nothing.
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 43);

  // A failed attempt keeps what was picked up.
  gp.LevelFail(AttemptOutcome::Cause::Crashed);
  Seconds(1.0);
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 43);
}

TEST_F(CoinTest, PurseSaturatesInsteadOfWrappingRound) {
  // The largest 32-bit signed int: adding one more would overflow. The coin still disappears, but
  // the purse stays where it is.
  SavedState::Write(SavedState::Coins, 2147483647);
  GameObject* coin = nullptr;
  Load([&](Scene& scene) { coin = Coin(scene, {0.0f, 1.0f, 10.0f}); });
  StartLevel();
  PlaceBike({0.0f, 0.45f, 10.0f});
  EXPECT_FALSE(Active(coin));
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 2147483647);
  EXPECT_EQ(s.gameplay->coinsObj.coinCount, 2147483647);
}

TEST_F(CoinTest, FreeCoinsLevelCounterCountsEveryRefreshFromOne) {
  SavedState::Write(SavedState::LevelSelected, 1);  // past the one regular level
  Load([&](Scene& scene) {
    Coin(scene, {0.0f, 1.0f, 10.0f});
    Coin(scene, {0.0f, 1.0f, 14.0f});
  });
  Frame();
  // The counter shows 1 before any coin is taken and goes up by one with each, so it runs one
  // ahead of the coins collected: 3 after two of them.
  EXPECT_EQ(CounterText(), "1");
  PlaceBike({0.0f, 0.45f, 10.0f});
  EXPECT_EQ(CounterText(), "2");
  PlaceBike({0.0f, 0.45f, 14.0f});
  EXPECT_EQ(CounterText(), "3");
}

struct AreaFixture {
  CoinArea* area = nullptr;
  std::vector<GameObject*> coins;
  GameObject* crate = nullptr;
};

AreaFixture BuildArea(Scene& scene) {
  AreaFixture f;
  GameObject* area = scene.CreateObject("CoinArea");
  area->transform()->SetPosition({30.0f, 1.0f, 0.0f});
  auto* box = area->AddComponent<engine::BoxCollider>();
  // Centred on x = 30, z = 0, the area covers x from 25 to 35 and z from -5 to 5. The coins at x =
  // 27, 30 and 33, z = 3, are inside it; the crate starts outside, at z = -20.
  box->SetSize({10.0f, 4.0f, 10.0f});
  box->SetIsTrigger(true);
  f.area = area->AddComponent<CoinArea>();
  for (int i = 0; i < 3; ++i) {
    GameObject* coin = Coin(scene, {27.0f + 3.0f * i, 1.0f, 3.0f}, area);
    // The coins start hidden, so one that shows up later was shown by the area.
    coin->SetActive(false);
    f.coins.push_back(coin);
  }
  f.crate = Crate(scene, {30.0f, 1.0f, -20.0f});
  return f;
}

// One flag per coin in the order they were created: {true, false, false} means that just the coin
// at x = 27 is on.
std::vector<bool> Shown(const AreaFixture& f) {
  std::vector<bool> shown;
  for (GameObject* c : f.coins) shown.push_back(c->activeSelf());
  return shown;
}

using Shows = std::vector<bool>;

TEST_F(CoinTest, AreaShowsItsChildrenOnePerFrameAndHidesThemInParallel) {
  AreaFixture f;
  Load([&](Scene& scene) { f = BuildArea(scene); });
  StartLevel();
  // Inside the area but well short of the coins at z = 3, so the crate sets off the showing pass
  // without collecting anything.
  f.crate->transform()->SetPosition({30.0f, 1.0f, -2.0f});
  Frame();  // the enter comes in this frame's physics step: the first child at once
  EXPECT_EQ(Shown(f), (Shows{true, false, false}));
  Frame();
  EXPECT_EQ(Shown(f), (Shows{true, true, false}));

  // Leaving now starts a hiding pass alongside the showing one.
  f.crate->transform()->SetPosition({30.0f, 1.0f, -20.0f});
  Frame();
  // Both passes move in this frame: the showing one reaches the third coin while the hiding one
  // starts at the first. Neither cancels the other, and the hiding pass, being behind, has the
  // last word on each coin.
  EXPECT_EQ(Shown(f), (Shows{false, true, true}));
  Frame();
  EXPECT_EQ(Shown(f), (Shows{false, false, true}));
  Frame();
  EXPECT_EQ(Shown(f), (Shows{false, false, false}));
}

TEST_F(CoinTest, ReenteringAnAreaBringsBackItsCollectedCoins) {
  AreaFixture f;
  Load([&](Scene& scene) { f = BuildArea(scene); });
  StartLevel();
  f.crate->transform()->SetPosition({30.0f, 1.0f, -2.0f});
  // Three frames show the three coins; the fourth is to spare.
  Frames(4);
  ASSERT_EQ(Shown(f), (Shows{true, true, true}));
  // Still within the area's edge at z = 5, so this is neither a leave nor an enter. The crate
  // spans x from 29.75 to 30.25, clear of the coins on either side.
  f.crate->transform()->SetPosition({30.0f, 1.0f, 3.0f});  // onto the middle coin
  Frames(2);
  EXPECT_EQ(Shown(f), (Shows{true, false, true}));
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 1);

  f.crate->transform()->SetPosition({30.0f, 1.0f, -20.0f});
  Frames(4);
  EXPECT_EQ(Shown(f), (Shows{false, false, false}));
  // A fresh enter shows every child again, whether it was hidden by the area or by being
  // collected.
  f.crate->transform()->SetPosition({30.0f, 1.0f, -2.0f});
  Frames(4);
  EXPECT_EQ(Shown(f), (Shows{true, true, true}));
  f.crate->transform()->SetPosition({30.0f, 1.0f, 3.0f});
  Frames(2);
  // The middle coin pays a second time, so a coin's worth is not limited to one pick-up per level.
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 2);
}

}  // namespace
