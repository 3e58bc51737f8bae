// SavedState: every key the game keeps in the preferences store, with its type and the
// default a read supplies, and the small rules for changing them.
//
// This is the one place that names keys and defaults; components read and write through it,
// so every read of a key agrees on its default. Booleans are stored as ints 0 and 1.
#pragma once

#include <cstdint>
#include <string_view>

struct IntKey {
  const char* name;
  int32_t defaultValue;
};

struct FloatKey {
  const char* name;
  float defaultValue;
};

class SavedState {
 public:
  SavedState() = delete;

  static constexpr IntKey LevelSelected{"LevelSelected", 0};
  static constexpr IntKey VehicleSelected{"VehicleSelected", 0};
  static constexpr IntKey Coins{"Coins", 0};
  static constexpr IntKey LevelsUnlocked{"LevelsUnlocked", 1};
  static constexpr IntKey LevelsUnlocked1{"LevelsUnlocked1", 1};
  static constexpr IntKey Sound{"Sound", 1};
  static constexpr IntKey Music{"Music", 1};
  static constexpr FloatKey PosX{"PosX", 0.0f};
  static constexpr FloatKey PosY{"PosY", 0.0f};
  static constexpr FloatKey PosZ{"PosZ", 0.0f};
  static constexpr FloatKey EulerX{"EulerX", 0.0f};
  static constexpr FloatKey EulerY{"EulerY", 0.0f};
  static constexpr FloatKey EulerZ{"EulerZ", 0.0f};
  static constexpr IntKey CheckPointNumber{"CheckPointNumber", 0};
  static constexpr IntKey Vehicle01{"Vehicle01", 0};
  static constexpr IntKey Vehicle02{"Vehicle02", 0};
  static constexpr IntKey Vehicle03{"Vehicle03", 0};
  static constexpr IntKey RateUsCounter{"RateUsCounter", 0};
  static constexpr IntKey Rate{"Rate", 0};
  static constexpr IntKey modeno{"modeno", 0};
  static constexpr IntKey isFirst{"isFirst", 0};
  static constexpr IntKey ConsentAccepted{"ConsentAccepted", 0};
  static constexpr IntKey IsFirsttime{"IsFirsttime", 0};
  static constexpr IntKey SelectedCarNum{"SelectedCarNum", 1};
  // The day (counted from 1970-01-01, UTC) the menu's daily reward was last claimed; the
  // reward panel opens at most once a day.
  static constexpr IntKey DailyRewardDay{"DailyRewardDay", -1};
  // Whether later attempts draw the ghost of a level's best ride (1) or not (0).
  static constexpr IntKey Ghost{"Ghost", 1};
  // How the page spends its pixels (PixelScale::Mode): 0 Auto, 1 Sharp, 2 Battery.
  static constexpr IntKey PixelMode{"PixelMode", 0};
  // The best finishing time of each regular level, in hundredths of a second, under
  // "BestTime_<level>"; saves from before best times lack the keys and read 0, never finished.
  static constexpr const char* kBestTimePrefix = "BestTime_";
  // Of a level the player made, a fingerprint of the course its best time and ghost were set on,
  // under "BestCourse_<level>" (content's OwnLevelRecords); 0 or none: no fingerprint kept.
  static constexpr const char* kBestCoursePrefix = "BestCourse_";
  // Whether the controls card was shown before a first ride (1) or is still to come (0).
  static constexpr IntKey ControlsCardSeen{"ControlsCardSeen", 0};
  // The keyboard key the player chose for a control of the ride, under "KeyFor_<control>", as
  // the key's number (KeyRemap); 0, or no entry, keeps the control's own key.
  static constexpr const char* kKeyForPrefix = "KeyFor_";

  static int32_t Read(IntKey key);
  static float Read(FloatKey key);
  static void Write(IntKey key, int32_t value);
  static void Write(FloatKey key, float value);

  // Read-modify-write of a counter ("Coins" + 100). The sum saturates at the limits of a
  // 32-bit int instead of wrapping. Returns the value written.
  static int32_t Add(IntKey key, int32_t delta);
  // Writes the logical negation of the value read: 0 becomes 1, anything else 0.
  static int32_t Toggle(IntKey key);
  // The double-coins reward: "Coins" becomes twice the value read, saturating at the largest
  // 32-bit value (a plain doubling would overflow). Returns the value written.
  static int32_t DoubleCoins();
  // The saved "VehicleSelected" as an index into a list of `bikeCount` bikes: a value outside
  // the list (a bike removed, a damaged file) rides the first bike.
  static int SavedBikeIndex(int bikeCount);

  static int32_t SaturatingAdd(int32_t a, int32_t b);

  // Whether `name` is one of the int (float) keys above, for tools that write saved values by
  // name (an automation script's set-pref).
  static bool IsIntKey(std::string_view name);
  static bool IsFloatKey(std::string_view name);

  // The best time of `level` in hundredths of a second; 0 when there is none (a hand-edited
  // negative value counts as none).
  static int32_t BestTime(int level);
  static void WriteBestTime(int level, int32_t centiseconds);
  static int32_t KeyFor(std::string_view control);
  static void WriteKeyFor(std::string_view control, int32_t key);
};
