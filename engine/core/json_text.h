// JsonText: parses the JSON text of a file the game reads, and says where a syntax error is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonText {
 public:
  // The document, or nullopt with `problem` set to what is wrong and where: "not valid JSON at
  // line 3, column 6: syntax error while parsing ...".
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string* problem);
};

}  // namespace engine
