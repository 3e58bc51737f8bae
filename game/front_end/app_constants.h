// APPCONSTANTS: settings and player-facing messages for downloading game assets from a
// server.
//
// The game ships every asset and downloads nothing, so no component reads these; they are
// kept so a later asset-download feature has one agreed place for its addresses and texts.
#pragma once

#include <string>

class APPCONSTANTS {
 public:
  APPCONSTANTS() = delete;

  static inline std::string SERVER_URL = "https://assets.example.com/ramprider/";
  static inline std::string AS_BUNDLE_NAME = "gameplay";                        // RR_KEPT
  static inline std::string AS_BUNDLE_STRING = "bundles";                       // RR_KEPT
  static inline std::string AS_BUNDLE_HASH = "bundleHash";                      // RR_KEPT
  static inline std::string AS_BUNDLE_MANIFEST_STRING = "AssetBundleManifest";  // RR_KEPT
  static inline std::string AS_BUNDLE_HASH_DEF_VAL = "";                        // RR_KEPT
  static inline std::string AS_BUNDLE_VERSION_FILE_NAME = "Version.txt";        // RR_KEPT
  static inline std::string NO_INTERNET_CONNECTION_MSG =
      "UNABLE TO CONNECT TO INTERNET. CHECK YOUR INTERNET FOR DOWNLOADING GAME ASSETS.";
  static inline std::string DOWNLOADING_GAME_ASSETS_MSG = "DOWNLOADING GAME ASSETS.";  // RR_KEPT
  static inline std::string NOT_COMPATIBLE_ASSET_BUNDLE_AVAILABLE =
      "YOU HAVE TO UPDATE YOUR APP, PLEASE UPDATE IT TO PLAY THE GAME.";
  static inline std::string OUTDATED_APP_VERSION_MSG =
      "YOU ARE PLAYING THE OUTDATED APP VERSION, PLEASE GO TO PLAYSTORE TO ENJOY NEW FEATURES.";
  static inline std::string DOWNLOADING_GAME_ASSETS_MSG_NEW_AS_BUNDLE =
      "A NEW VERSION IS AVAILABLE, DOWNLOADING.";
  static inline bool IS_LOG_ENABLED = true;  // RR_KEPT
};
