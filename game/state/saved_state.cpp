/*
 * Carries typed reads and writes to the preferences store, asking engine::Prefs() each time and
 * holding no copy. The key's struct type picks the int or float overload, and its default travels
 * with every read. Add, Toggle and DoubleCoins read, compute, write and return the new value, in
 * separate steps rather than one atomic change. Best times and key choices have no IntKey of their
 * own; their names are built from a prefix and a suffix.
 */
#include "game/state/saved_state.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/preferences.h"

int32_t SavedState::Read(IntKey key) {
  return engine::Prefs().GetInt(key.name, key.defaultValue);
}

float SavedState::Read(FloatKey key) {
  return engine::Prefs().GetFloat(key.name, key.defaultValue);
}

void SavedState::Write(IntKey key, int32_t value) {
  engine::Prefs().SetInt(key.name, value);
}

void SavedState::Write(FloatKey key, float value) {
  engine::Prefs().SetFloat(key.name, value);
}

// The sum is taken in 64 bits, where two 32-bit values cannot overflow, and clamped before
// narrowing. 2147483600 + 100 gives 2147483647.
int32_t SavedState::SaturatingAdd(int32_t a, int32_t b) {
  int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

int32_t SavedState::Add(IntKey key, int32_t delta) {
  int32_t value = SaturatingAdd(Read(key), delta);
  Write(key, value);
  return value;
}

// A key never saved toggles from its default, so the first toggle of Sound, default 1, writes 0.
int32_t SavedState::Toggle(IntKey key) {
  int32_t value = Read(key) == 0 ? 1 : 0;
  Write(key, value);
  return value;
}

// The stored value is left as it is. With a bikeCount of 0 the result is still 0, so the caller
// needs at least one bike before indexing.
int SavedState::SavedBikeIndex(int bikeCount) {
  const int32_t saved = Read(VehicleSelected);
  return saved >= 0 && saved < bikeCount ? saved : 0;
}

int32_t SavedState::DoubleCoins() {
  int32_t coins = Read(Coins);
  int32_t value = SaturatingAdd(coins, coins);
  Write(Coins, value);
  return value;
}

namespace {

template <class Key, size_t N>
bool Names(const Key (&keys)[N], std::string_view name) {
  // Comparing with a string_view tests the characters, not the pointers.
  return std::any_of(std::begin(keys), std::end(keys),
                     [name](const Key& key) { return name == key.name; });
}

}  // namespace

// This list is kept by hand: an IntKey added to the header is not recognised until it is added
// here as well.
bool SavedState::IsIntKey(std::string_view name) {
  constexpr IntKey kIntKeys[] = {LevelSelected,
                                 VehicleSelected,
                                 Coins,
                                 LevelsUnlocked,
                                 LevelsUnlocked1,
                                 Sound,
                                 Music,
                                 CheckPointNumber,
                                 Vehicle01,
                                 Vehicle02,
                                 Vehicle03,
                                 RateUsCounter,
                                 Rate,
                                 modeno,
                                 isFirst,
                                 ConsentAccepted,
                                 IsFirsttime,
                                 SelectedCarNum,
                                 DailyRewardDay,
                                 Ghost,
                                 PixelMode,
                                 ControlsCardSeen};
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  // "BestTime_3" passes, and so does the bare prefix.
  return Names(kIntKeys, name) || name.rfind(kBestTimePrefix, 0) == 0 ||
         name.rfind(kKeyForPrefix, 0) == 0;
}

bool SavedState::IsFloatKey(std::string_view name) {
  constexpr FloatKey kFloatKeys[] = {PosX, PosY, PosZ, EulerX, EulerY, EulerZ};
  return Names(kFloatKeys, name);
}

int32_t SavedState::BestTime(int level) {
  const std::string key = kBestTimePrefix + std::to_string(level);
  return std::max(0, engine::Prefs().GetInt(key, 0));
}

// Writes whatever it is given, so a slower time replaces a better one unless the caller compares
// with BestTime first.
void SavedState::WriteBestTime(int level, int32_t centiseconds) {
  engine::Prefs().SetInt(kBestTimePrefix + std::to_string(level), centiseconds);
}

// A missing entry and a saved 0 read the same, which lets KeyRemap write 0 to undo a choice.
int32_t SavedState::KeyFor(std::string_view control) {
  return engine::Prefs().GetInt(std::string(kKeyForPrefix) + std::string(control), 0);
}

void SavedState::WriteKeyFor(std::string_view control, int32_t key) {
  engine::Prefs().SetInt(std::string(kKeyForPrefix) + std::string(control), key);
}
