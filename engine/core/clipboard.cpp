/*
 * Routes copy and paste through the installed platform handlers, or through one string kept in
 * process-wide state when a handler is absent.
 */
#include "engine/core/clipboard.h"

namespace engine {

namespace {

struct ClipboardState {
  Clipboard::Writer writer;
  Clipboard::Reader reader;
  std::optional<std::string> kept;
};

ClipboardState& S() {
  static ClipboardState state;
  return state;
}

}  // namespace

void Clipboard::Install(Writer writer, Reader reader) {
  S().writer = std::move(writer);
  S().reader = std::move(reader);
}

void Clipboard::Uninstall() {
  // Also drops the kept text, so Paste finds nothing until another Copy.
  S() = ClipboardState();
}

bool Clipboard::Copy(const std::string& text) {
  if (S().writer) return S().writer(text);
  S().kept = text;
  return true;
}

std::optional<std::string> Clipboard::Paste() {
  if (S().reader) return S().reader();
  return S().kept;
}

}  // namespace engine
