// SafeFile: reading and writing the game's own files without being fooled by what is on disk.
//
// Reads open only regular files, never block (a FIFO or a device in a file's place is refused
// before anything is read from it) and stop at a size limit. Writes go to a fresh temporary
// file created exclusively in the target's folder (a link planted there is never followed),
// are synced, and replace the target by rename, so the target is at every moment either its
// previous or its next complete version. The version being replaced can be kept under another
// name (a backup) by the same atomic steps: it is never deleted before the new one is in place.
//
// Used by the preferences store and by anything else that keeps saved data in the data folder.
// Only POSIX calls that Emscripten's file system also offers are used; where hard links are
// missing, the kept version is copied instead.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class SafeFile {
 public:
  enum class Status {
    Ok,
    Missing,
    NotRegular,  // a folder, FIFO, device, socket (or, without Links::Follow, a symbolic link)
    TooLarge,
    Unreadable,  // no permission
    Failed,      // any other error of the system
  };
  enum class Links { Follow, NoFollow };

  struct ReadResult {
    Status status = Status::Failed;
    std::string text;
    std::string problem;  // what is wrong, to follow the file's name: "is a FIFO, ..."
    bool ok() const { return status == Status::Ok; }
  };

  // Reads `file` whole when it is a regular file of at most `maxBytes`.
  static ReadResult Read(const std::filesystem::path& file, uintmax_t maxBytes,
                         Links links = Links::Follow);
  // What is at `file`, without opening it: Ok for a regular file, Missing, or NotRegular with
  // the kind in `problem`. A symbolic link counts as NotRegular.
  static Status Inspect(const std::filesystem::path& file, std::string* problem);

  // Replaces `target` (a regular file or nothing) with `data`. With `keepReplacedAs`, the
  // version replaced stays under that name; when there was none, that name is left as it was.
  // On failure the target is unchanged (the kept name may already hold a copy of it) and `why`
  // says what failed. Anything but a regular file at either name is left alone: a failure.
  static bool WriteAtomically(const std::filesystem::path& target, std::string_view data,
                              std::string* why, const std::filesystem::path* keepReplacedAs = {});
  // Adds `data` at the end of `file` (created when missing), which must be a regular file and
  // not a link: a FIFO or a planted link is left alone and the append fails, saying why.
  static bool Append(const std::filesystem::path& file, std::string_view data, std::string* why);
  // Deletes the temporary files killed writers left in `folder`, whichever file they were
  // writing (regular files named as this class names them; anything else stays). Only for the
  // process that owns the folder: another one's write in progress would lose its file.
  static void RemoveStaleTemporaries(const std::filesystem::path& folder);
  // True for a name this class gives its temporary files: "<file>.tmp-<pid>-<counter>".
  static bool IsTemporaryName(std::string_view name);

  // Tests stop a write at each of its steps ("write temp", "sync temp", "keep replaced",
  // "replace", "sync folder"): the hook returns false to make that step fail, or ends the
  // process there. Empty by default.
  using StepHook = std::function<bool(std::string_view step)>;
  static void SetStepHook(StepHook hook);
  // Asks the hook whether `step` may go on (true without a hook).
  static bool StepAllowed(std::string_view step);
};

}  // namespace engine
