/*
 * Cuts a line into words in a single pass, with i moving past blanks and then past one word at a
 * time.
 */
#include "engine/automation/script_line.h"

namespace engine {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

std::optional<ScriptLine> ScriptLine::Parse(std::string_view text, std::string* problem) {
  ScriptLine line;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i >= text.size()) break;
    // A '#' opens a comment only before the first word; later it is an ordinary character.
    if (line.words_.empty() && text[i] == '#') break;
    std::string word;
    // Quotes count only at the start of a word, and "" gives an empty word.
    if (text[i] == '"') {
      ++i;
      bool closed = false;
      while (i < text.size()) {
        char c = text[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // Any other backslash stays as written, so "a\b" keeps all three characters.
        if (c == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) c = text[i++];
        word += c;
      }
      if (!closed) {
        if (problem) *problem = "unclosed quote";
        return std::nullopt;
      }
    } else {
      while (i < text.size() && !IsBlank(text[i])) word += text[i++];
    }
    line.words_.push_back(std::move(word));
  }
  return line;
}

std::string ScriptLine::Rest(size_t first) const {
  std::string out;
  for (size_t i = first; i < words_.size(); ++i) {
    if (i > first) out += ' ';
    out += words_[i];
  }
  return out;
}

}  // namespace engine
