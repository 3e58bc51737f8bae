#include "engine/core/json_text.h"

namespace engine {

namespace {

// The library's message without its error code: "[json.exception.parse_error.101] parse error
// at line 3, column 6: ..." becomes " at line 3, column 6: ...". A number too large for a double
// is reported without a place: ": number overflow parsing '1e400'".
std::string WhereAndWhat(const nlohmann::json::exception& error) {
  std::string message = error.what();
  if (message.rfind("[json.exception.", 0) == 0)
    if (const size_t end = message.find("] "); end != std::string::npos) message.erase(0, end + 2);
  const std::string located = "parse error ";
  if (message.rfind(located + "at ", 0) == 0) return " " + message.substr(located.size());
  return ": " + message;
}

}  // namespace

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string* problem) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& error) {
    if (problem) *problem = "not valid JSON" + WhereAndWhat(error);
    return std::nullopt;
  }
}

}  // namespace engine
