/*
 * Runs an automation script against a live Runtime, line by line: Run splits the text, Execute
 * picks the built-in or registered command, and a command answers with an empty string or with the
 * message that ends the run. The built-in commands that let time pass go through Step, which
 * drives fixed frames and asks the stop check before each. Print and Expect share ReadOut, whose
 * word count tells them where the read-out ends and the rest of the line begins.
 */
#include "engine/automation/script_runner.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/fx/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/key_router.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// A script that asks for more frames than this has a typo in it.
constexpr long long kMaxFrames = 10'000'000;

// These names must agree with the tests in Execute: one left out here could be taken by
// AddCommand, and Execute would never reach that command.
const char* const kBuiltIns[] = {"frames", "seconds",  "click", "press", "release",
                                 "key",    "set-pref", "print", "expect"};
// These must agree with ReadOut, which looks up registered read-outs before the ones that take an
// argument, so a name left out here could be shadowed.
const char* const kBuiltInReadouts[] = {"scene",  "timescale", "pref",      "text",
                                        "active", "pose",      "particles", "log"};

// Takes the whole word or fails: from_chars stops at the first character it cannot use, so "12x"
// leaves end short, while an empty word or an overflow shows in ec.
bool ParseInt(const std::string& s, long long& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// strtod leaves end at the start of an empty string, which the length test alone would accept as
// 0, so that case goes first. "inf", "nan" and an overflow such as "1e999" fail isfinite.
bool ParseFloat(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

bool LooksLikeFloat(const std::string& s) {
  return s.find_first_of(".eE") != std::string::npos;
}

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// Gives six significant digits: 0.5 is "0.5", 1234567 is "1.23457e+06". Expect reads numbers back
// from this text, so further digits are gone by then.
std::string Number(double v) {
  return fmt::format("{:g}", v);
}

// World position to the millimetre and Euler angles to a tenth of a degree: enough to follow a
// trick or a camera move, short enough to read.
std::string PoseText(const Transform& t) {
  // Rounded first, so that a hair below zero does not print as "-0.000".
  auto at = [](float v, float step) { return std::round(v / step) * step + 0.0f; };
  // Rounding comes before the wrap: 359.97 becomes 360.0 and then 0.0, where the other order would
  // print 360.0. fmod keeps the sign, so -90 stays -90.
  auto angle = [&at](float v) { return std::fmod(at(v, 0.1f), 360.0f) + 0.0f; };
  const Vec3 p = t.position();
  const Vec3 e = t.eulerAngles();
  return fmt::format("position {:.3f} {:.3f} {:.3f} euler {:.1f} {:.1f} {:.1f}", at(p.x, 1e-3f),
                     at(p.y, 1e-3f), at(p.z, 1e-3f), angle(e.x), angle(e.y), angle(e.z));
}

}  // namespace

// The default driver holds the runtime by reference, so the runtime must outlive this runner.
ScriptRunner::ScriptRunner(Runtime& runtime, std::ostream& out)
    : runtime_(runtime), out_(out), driver_([&runtime](double dt) { runtime.Frame(dt); }) {}

bool ScriptRunner::IsBuiltIn(std::string_view name) const {
  for (const char* b : kBuiltIns)
    if (name == b) return true;
  for (const char* b : kBuiltInReadouts)
    if (name == b) return true;
  return false;
}

// Commands and read-outs share one set of names, built-ins included, and a clash throws at
// registration.
void ScriptRunner::AddCommand(std::string name, Command command) {
  if (IsBuiltIn(name) || commands_.count(name) || readouts_.count(name))
    throw std::invalid_argument("script command '" + name + "' is already defined");
  commands_.emplace(std::move(name), std::move(command));
}

void ScriptRunner::AddReadout(std::string name, Readout readout) {
  if (IsBuiltIn(name) || commands_.count(name) || readouts_.count(name))
    throw std::invalid_argument("script read-out '" + name + "' is already defined");
  readouts_.emplace(std::move(name), std::move(readout));
}

// Ends at the first line that fails and returns its number, counted from 1 with blank lines
// included. After a final newline, start equals size() and one more empty line is read, which does
// nothing.
ScriptRunner::Result ScriptRunner::Run(std::string_view script) {
  int number = 0;
  // The last line with words that was reached. While it is 0, a quit must have come before the
  // script's first command.
  int lastRun = 0;
  size_t start = 0;
  while (start <= script.size()) {
    size_t end = script.find('\n', start);
    if (end == std::string_view::npos) end = script.size();
    ++number;
    std::string problem;
    std::optional<ScriptLine> line;
    if (end - start > kMaxLineLength)
      problem = "the line is longer than " + std::to_string(kMaxLineLength) + " characters";
    else
      line = ScriptLine::Parse(script.substr(start, end - start), &problem);
    // Lines without words skip the quit test, so they may follow the line that made the game quit.
    if (line && !line->empty()) {
      // Once the game has quit, nothing after it can be checked: passing would hide that.
      if (runtime_.quitRequested())
        problem = lastRun ? "the game quit at line " + std::to_string(lastRun) +
                                ", so this line cannot run"
                          : "the game has quit, so this line cannot run";
      else
        problem = Execute(*line);
      lastRun = number;
      // A command that runs frames of its own fails when the stop cuts it short: that is the
      // stop, not the script's failure.
      if (!problem.empty() && !stopped_ && stopCheck_) stopped_ = stopCheck_();
    }
    if (stopped_) return {false, number, "stopped before the line was done", true};
    if (!problem.empty()) return {false, number, problem};
    start = end + 1;
  }
  return {};
}

// The line must hold at least one word, since line[0] throws on an empty one; Run sees to that.
std::string ScriptRunner::Execute(const ScriptLine& line) {
  const std::string& name = line[0];
  if (name == "frames") return RunFrames(line);
  if (name == "seconds") return RunSeconds(line);
  if (name == "click" || name == "press" || name == "release") return PointerCommand(line);
  if (name == "key") return PressKey(line);
  if (name == "set-pref") return SetPref(line);
  if (name == "print") return Print(line);
  if (name == "expect") return Expect(line);
  if (auto it = commands_.find(name); it != commands_.end()) {
    std::vector<std::string> args(line.words().begin() + 1, line.words().end());
    return it->second(args);
  }
  return "unknown command '" + name + "'";
}

// A stop takes effect before the next frame and leaves the rest unrun. Once stopped_ is set,
// further calls run nothing, so commands need not test it: Run does so after they return.
void ScriptRunner::Step(int frames) {
  for (int i = 0; i < frames && !stopped_; ++i) {
    stopped_ = stopCheck_ && stopCheck_();
    if (!stopped_) driver_(kFrameSeconds);
  }
}

std::string ScriptRunner::RunFrames(const ScriptLine& line) {
  long long n = 0;
  // The word count is tested first because line[1] throws when it is missing. The upper bound also
  // keeps the narrowing to int below exact.
  if (line.size() != 2 || !ParseInt(line[1], n) || n < 0 || n > kMaxFrames)
    return "usage: frames N (a whole number from 0 to " + std::to_string(kMaxFrames) + ")";
  Step(static_cast<int>(n));
  return {};
}

// A part of a frame rounds up: at 60 frames a second, "seconds 0.51" is 30.6 frames and runs 31.
// The limit is tested while the quotient is still a double, since casting one too large for an int
// is undefined.
std::string ScriptRunner::RunSeconds(const ScriptLine& line) {
  double s = 0.0;
  if (line.size() != 2 || !ParseFloat(line[1], s) || s < 0.0 || s / kFrameSeconds > kMaxFrames)
    return "usage: seconds S (a number of seconds, 0 or more)";
  // The tolerance keeps "seconds 0.5" at exactly 30 frames despite rounding.
  Step(static_cast<int>(std::ceil(s / kFrameSeconds - 1e-6)));
  return {};
}

// Writes error only on failure. Having no active scene fails the same way, with "(none)" as the
// scene's name.
GameObject* ScriptRunner::FindObject(const std::string& path, std::string& error) const {
  Scene* scene = runtime_.activeScene();
  GameObject* object = scene ? scene->Find(path, true) : nullptr;
  if (!object) error = "no object at " + path + " in scene " + (scene ? scene->name() : "(none)");
  return object;
}

// A null result comes with its reason in error. Without mustBePressable an inactive or
// uninteractable button is still returned; `release` relies on this to end a press on a button
// that was disabled while held.
Button* ScriptRunner::FindButton(const std::string& path, bool mustBePressable,
                                 std::string& error) const {
  GameObject* object = FindObject(path, error);
  if (!object) return nullptr;
  auto* button = object->GetComponent<Button>();
  if (!button) {
    error = path + " is not a button";
  } else if (mustBePressable && !object->activeInHierarchy()) {
    error = path + " is inactive";
  } else if (mustBePressable && !button->CanBePressed()) {
    error = path + " is not interactable";
  } else {
    return button;
  }
  return nullptr;
}

std::string ScriptRunner::PointerCommand(const ScriptLine& line) {
  const std::string& name = line[0];
  if (line.size() != 2) return "usage: " + name + " PATH";
  std::string error;
  Button* button = FindButton(line[1], name != "release", error);
  if (!button) return error;
  if (name == "click") {
    // A press left by an earlier `press` is let go first, as a finger would be lifted.
    if (button->IsHeldBy(kScriptPointer)) button->PointerUp(kScriptPointer, false);
    button->Click(kScriptPointer);
  } else if (name == "press") {
    if (!button->PointerDown(kScriptPointer)) return line[1] + " is already held";
  } else {
    // Only a hold by the script's own pointer counts, so a button held by another one is left
    // alone.
    if (!button->IsHeldBy(kScriptPointer)) return line[1] + " is not held by the script";
    // The button may have been disabled since `press`, so its present state is passed on.
    button->PointerUp(kScriptPointer, button->CanBePressed());
  }
  return {};
}

std::string ScriptRunner::PressKey(const ScriptLine& line) {
  // The remaining words are joined, so a key name with spaces needs no quotes.
  Key key = line.size() >= 2 ? Input::KeyFromName(line.Rest(1)) : Key::Unknown;
  if (key == Key::Unknown)
    return line.size() < 2 ? "usage: key NAME" : "unknown key '" + line.Rest(1) + "'";
  // As in the window: the key reaches Input and works the button bound to it.
  KeyRouter buttons;
  Input::PressKey(key);
  buttons.Press(key, runtime_.Layers());
  // The frame runs between press and release so that code polling Input can see the key down. If a
  // stop prevents the frame, the release still follows and the key is not left down.
  Step(1);
  Input::ReleaseKey(key);
  buttons.Release(key);
  return {};
}

// What prefKinds_ says of a key wins. Only for an unknown key does the spelling decide: "5" makes
// an int, "5.0" and "1e5" make floats.
ScriptRunner::PrefKind ScriptRunner::KindOf(const std::string& key,
                                            const std::string& value) const {
  if (PrefKind kind = prefKinds_ ? prefKinds_(key) : PrefKind::Unknown; kind != PrefKind::Unknown)
    return kind;
  return LooksLikeFloat(value) ? PrefKind::Float : PrefKind::Int;
}

// The value goes in as the type the key is read as: "1e5" coins are 100000 coins, not a float
// the game would read as none. What that type cannot hold is refused, not stored changed.
// The value goes in as the type the key is read as: "1e5" coins are 100000 coins, not a float
// the game would read as none. What that type cannot hold is refused, not stored changed.
std::string ScriptRunner::SetPref(const ScriptLine& line) {
  if (line.size() != 3 || line[1].empty()) return "usage: set-pref KEY VALUE";
  const std::string& key = line[1];
  const std::string& text = line[2];
  const std::string refused = "set-pref " + key + ": '" + text + "' ";
  double number = 0.0;
  if (!ParseFloat(text, number)) return refused + "is not a number";
  if (KindOf(key, text) == PrefKind::Int) {
    // Every 32-bit int is exact as a double, however it is written.
    if (std::trunc(number) != number) return refused + "is not a whole number";
    // Tested before the cast, which is undefined for a double out of range: 2147483647 is stored,
    // 2147483648 is refused.
    if (number < INT32_MIN || number > INT32_MAX) return refused + "is not a 32-bit int";
    runtime_.prefs().SetInt(key, static_cast<int32_t>(number));
    return {};
  }
  // A finite double can still be too large here: 1e39 is above the largest float, about 3.4e38.
  if (std::fabs(number) > std::numeric_limits<float>::max())
    return refused + "is beyond the range of a 32-bit float";
  runtime_.prefs().SetFloat(key, static_cast<float>(number));
  return {};
}

// Looks the key up in a parsed copy of the serialized preferences, where each value carries its
// type: 1234567 stored as an int prints in full, as a float it prints "1.23457e+06". Preferences
// that do not parse read as unset.
std::string ScriptRunner::PrefText(const std::string& key) const {
  std::string problem;
  auto values = Preferences::Parse(runtime_.prefs().Serialize(), &problem);
  if (!values) return "(unset)";
  auto it = values->find(key);
  if (it == values->end()) return "(unset)";
  if (auto* i = std::get_if<int32_t>(&it->second)) return std::to_string(*i);
  return Number(std::get<float>(it->second));
}

// Returns how many words the read-out took, counted from `first`: 1 for a bare name, 2 with a KEY
// or PATH, 0 on failure with error set. On success value holds one entry, except that the log and
// registered read-outs may give several or none.
size_t ScriptRunner::ReadOut(const ScriptLine& line, size_t first, std::vector<std::string>& value,
                             std::string& error) const {
  if (line.size() <= first) {
    error = "missing read-out (scene, timescale, pref, text, active, pose, particles, log, ...)";
    return 0;
  }
  const std::string& what = line[first];
  bool hasArg = line.size() > first + 1;
  if (what == "scene") {
    Scene* s = runtime_.activeScene();
    value = {s ? s->name() : "(none)"};
    return 1;
  }
  if (what == "timescale") {
    value = {Number(Time::timeScale())};
    return 1;
  }
  if (what == "log") {
    value = log_.lines();
    return 1;
  }
  if (auto it = readouts_.find(what); it != readouts_.end()) {
    value = it->second();
    return 1;
  }
  // The name is checked before its argument, so a misspelled read-out is reported as unknown and
  // not as lacking a PATH.
  if (what != "pref" && what != "text" && what != "active" && what != "pose" &&
      what != "particles") {
    error = "unknown read-out '" + what + "'";
    return 0;
  }
  if (!hasArg) {
    error = what + (what == "pref" ? " needs a KEY" : " needs a PATH");
    return 0;
  }
  const std::string& arg = line[first + 1];
  if (what == "pref") {
    value = {PrefText(arg)};
    return 2;
  }
  GameObject* object = FindObject(arg, error);
  if (!object) return 0;
  if (what == "active") {
    value = {object->activeInHierarchy() ? "true" : "false"};
    return 2;
  }
  if (what == "pose") {
    value = {PoseText(*object->transform())};
    return 2;
  }
  if (what == "particles") {
    // An object without particle systems reads as 0, not as an error.
    int live = 0;
    for (const ParticleSystem* p : object->GetComponentsInChildren<ParticleSystem>(true))
      live += p->particleCount();
    value = {std::to_string(live)};
    return 2;
  }
  // The object's own Text goes before one found among its children, so a button's path can stand
  // for its label.
  auto* text = object->GetComponent<Text>();
  if (!text) text = object->GetComponentInChildren<Text>(true);
  if (!text) {
    error = arg + " has no text";
    return 0;
  }
  value = {text->text};
  return 2;
}

std::string ScriptRunner::Print(const ScriptLine& line) {
  std::vector<std::string> value;
  std::string error;
  size_t used = ReadOut(line, 1, value, error);
  if (!used) return error;
  // Every word must be used: "print scene now" has three words where the read-out accounts for
  // two, so it is refused.
  if (line.size() != 1 + used) return "print " + line.Rest(1) + ": unexpected words";
  std::string label = line.Rest(1);
  if (value.empty()) out_ << label << ": (none)\n";
  for (const std::string& v : value) out_ << label << ": " << v << "\n";
  // Flushed at once, so the output is not lost if a later line brings the process down.
  out_.flush();
  return {};
}

// One match is enough. The log is searched for part of a line, while a registered read-out needs
// an entry equal to the whole value. An empty list fails.
std::string ScriptRunner::ExpectList(const std::string& what, const std::vector<std::string>& lines,
                                     const std::string& wanted, bool containing) const {
  for (const std::string& l : lines)
    if (containing ? l.find(wanted) != std::string::npos : l == wanted) return {};
  return "expected " + what + (containing ? " to contain " : " to hold ") + Quoted(wanted) +
         ", it has " + std::to_string(lines.size()) + " entries";
}

std::string ScriptRunner::Expect(const ScriptLine& line) {
  std::vector<std::string> value;
  std::string error;
  size_t used = ReadOut(line, 1, value, error);
  if (!used) return error;
  const std::string& what = line[1];
  std::string label = used == 2 ? what + " " + line[2] : what;
  if (line.size() == 1 + used) return "expect " + label + ": missing the expected value";
  // In "expect text Menu/Title New Game" the read-out takes 2 words, so Rest(3) gives "New Game".
  // Words are joined by single spaces; a value with wider gaps needs quotes.
  std::string wanted = line.Rest(1 + used);
  if (what == "log" || readouts_.count(what)) return ExpectList(what, value, wanted, what == "log");

  // The lists, which may be empty, have returned above; the read-outs left set exactly one entry,
  // so front() is valid.
  const std::string& actual = value.front();
  double a = 0.0, w = 0.0;
  bool numeric =
      (what == "timescale" || what == "pref") && ParseFloat(actual, a) && ParseFloat(wanted, w);
  // The tolerance is 1e-6 for wanted values up to 1 and grows in proportion above that: 2000
  // allows 0.002. An "(unset)" pref does not parse as a number, so it is compared as text.
  bool same = numeric ? std::fabs(a - w) <= 1e-6 * std::max(1.0, std::fabs(w)) : actual == wanted;
  if (same) return {};
  return "expected " + label + " to be " + Quoted(wanted) + ", found " + Quoted(actual);
}

}  // namespace engine
