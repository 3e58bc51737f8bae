// Clipboard: the system's copy-and-paste text, for the few screens that hand a player a text to
// take elsewhere (a level's share code) or take one in. The app installs the platform's
// clipboard; without one (tests, headless runs) the text is kept in the process, so copy then
// paste still round-trips.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

class Clipboard {
 public:
  using Writer = std::function<bool(const std::string& text)>;
  using Reader = std::function<std::optional<std::string>()>;

  static void Install(Writer writer, Reader reader);
  static void Uninstall();
  // False when the platform refused the text.
  static bool Copy(const std::string& text);
  // Nothing when the clipboard holds no text.
  static std::optional<std::string> Paste();
};

}  // namespace engine
