// ScriptRunner: runs an automation script against the running game, one command per line.
//
//   frames N               run N frames (1/60 s each)
//   seconds S              run frames until S seconds of real time have passed
//   click PATH             press and release the button at PATH
//   press PATH             press (and hold) the button at PATH
//   release PATH           let go of a button held by `press`
//   key NAME               press a key for one frame ("escape", "G", "page up", ...), and
//                          the button bound to it (KeyBinding), which is clicked on release
//   set-pref KEY VALUE     write a value to the preferences store, as the type the host says
//                          the key has (for a key it does not know: an int, or with a '.' or
//                          an exponent a float); a value that type cannot hold is refused
//   print WHAT             write a read-out to the output
//   expect WHAT VALUE      stop with an error unless the read-out matches
//
// Read-outs: `scene`, `timescale`, `pref KEY`, `text PATH`, `active PATH` (true/false),
// `pose PATH` (world position, then Euler angles in degrees: "position X Y Z euler P Y R"),
// `particles PATH` (the live particles of the object's particle systems, children included), `log`
// (the lines logged since the script started; `expect log TEXT` wants a line containing TEXT),
// and the list read-outs the host adds (`expect NAME TEXT` wants an entry equal to TEXT).
// PATH is an object path in the active scene ("Canvas/Pause/Resume"). Blank lines and lines
// starting with '#' are skipped; words with spaces go in double quotes.
//
// The engine knows nothing of the game, so the host adds game commands and read-outs
// (AddCommand, AddReadout). A malformed line, an unknown path, a click on a hidden or locked
// button and a failed expectation stop the script with the line number and a message, as
// does any command after the game has asked to quit, and a line longer than kMaxLineLength.
// A host's stop check (a signal arrived) ends the script between two frames.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/script_line.h"
#include "engine/core/log.h"

namespace engine {

class Button;
class GameObject;
class Runtime;

class ScriptRunner {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // The pointer the script presses buttons with, apart from the mouse and fingers.
  static constexpr int kScriptPointer = -100;
  // Larger scripts and longer lines are not a script someone wrote: refused before running.
  static constexpr size_t kMaxScriptBytes = 1u << 20;
  static constexpr size_t kMaxLineLength = 4096;

  struct Result {
    bool ok = true;
    int line = 0;  // the failing line, counted from 1
    std::string message;
    bool stopped = false;  // the host's stop check ended it
  };
  enum class PrefKind { Unknown, Int, Float };
  using PrefKinds = std::function<PrefKind(std::string_view key)>;
  using StopCheck = std::function<bool()>;
  // A host command gets the words after its name; it returns an error message, or "" when it
  // did its work.
  using Command = std::function<std::string(const std::vector<std::string>& args)>;
  using Readout = std::function<std::vector<std::string>()>;
  using FrameDriver = std::function<void(double realSeconds)>;

  ScriptRunner(Runtime& runtime, std::ostream& out);

  // Names already taken (built in or added before) are refused with std::invalid_argument.
  void AddCommand(std::string name, Command command);
  void AddReadout(std::string name, Readout readout);
  // How a frame is run; by default Runtime::Frame (the windowed app also draws).
  void SetFrameDriver(FrameDriver driver) { driver_ = std::move(driver); }
  // The type each saved key has, for set-pref.
  void SetPrefKinds(PrefKinds kinds) { prefKinds_ = std::move(kinds); }
  // Asked before every frame, and after a command that failed (one that ran frames of its own
  // may have been cut short by the stop); once it says stop, no more frames run and the script
  // ends, stopped.
  void SetStopCheck(StopCheck check) { stopCheck_ = std::move(check); }
  bool stopped() const { return stopped_; }

  Result Run(std::string_view script);
  // Runs frames the way the script's own `frames` does (for host commands that play on).
  void StepFrames(int frames) { Step(frames); }

 private:
  std::string Execute(const ScriptLine& line);
  std::string RunFrames(const ScriptLine& line);
  std::string RunSeconds(const ScriptLine& line);
  std::string PointerCommand(const ScriptLine& line);
  std::string PressKey(const ScriptLine& line);
  std::string SetPref(const ScriptLine& line);
  PrefKind KindOf(const std::string& key, const std::string& value) const;
  std::string Print(const ScriptLine& line);
  std::string Expect(const ScriptLine& line);
  // Reads WHAT (the words from `first`) into `value`; returns the number of words it used,
  // or 0 with `error` set.
  size_t ReadOut(const ScriptLine& line, size_t first, std::vector<std::string>& value,
                 std::string& error) const;
  std::string ExpectList(const std::string& what, const std::vector<std::string>& lines,
                         const std::string& wanted, bool containing) const;
  GameObject* FindObject(const std::string& path, std::string& error) const;
  Button* FindButton(const std::string& path, bool mustBePressable, std::string& error) const;
  std::string PrefText(const std::string& key) const;
  bool IsBuiltIn(std::string_view name) const;
  void Step(int frames);

  Runtime& runtime_;
  std::ostream& out_;
  LogCapture log_;
  FrameDriver driver_;
  PrefKinds prefKinds_;
  StopCheck stopCheck_;
  bool stopped_ = false;
  std::map<std::string, Command, std::less<>> commands_;
  std::map<std::string, Readout, std::less<>> readouts_;
};

}  // namespace engine
