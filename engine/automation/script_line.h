// ScriptLine: one line of an automation script split into words.
//
// Words are separated by spaces or tabs; a word in double quotes may hold spaces (inside
// quotes, a backslash before a quote or a backslash keeps that character). A line whose first word
// starts with '#' is a comment. Parse fails on an unclosed quote and says so.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ScriptLine {
 public:
  static std::optional<ScriptLine> Parse(std::string_view text, std::string* problem);

  bool empty() const { return words_.empty(); }
  size_t size() const { return words_.size(); }
  const std::string& operator[](size_t i) const { return words_.at(i); }
  const std::vector<std::string>& words() const { return words_; }
  // Words from `first` on, joined by single spaces ("" when there are none).
  std::string Rest(size_t first) const;

 private:
  std::vector<std::string> words_;
};

}  // namespace engine
