/*
 * Reads, replaces and appends to files through POSIX calls, and reports failures as text worded
 * for a log line. A replacement goes through a fixed order: write and sync a temporary file beside
 * the target, give the old version a second name if it is to be kept, rename the temporary over
 * the target, then sync the folder. The first failure text stops the steps after it, and the
 * temporaries are removed. The named steps of a replacement first ask one process-wide hook, which
 * can stop the sequence there.
 */
#include "engine/core/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace fs = std::filesystem;

namespace {

SafeFile::StepHook& Hook() {
  static SafeFile::StepHook hook;
  return hook;
}

// The link case can only come from lstat; stat and fstat describe what a link leads to.
std::string Kind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a regular file";
}

std::string NotRegular(mode_t mode) {
  return "is " + Kind(mode) + ", not a regular file";
}

// Reads errno, so it has to be called before another system call can change it. In a return
// statement the text is built before the local Fd closes its descriptor.
std::string Reason(const std::string& step) {
  return step + ": " + std::strerror(errno);
}

// Owns one descriptor and closes it at the end of the scope. A negative value stands for a failed
// open and is not closed; copying is off because two owners would close the same number twice.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// One write may take only part of the data: of 10 bytes it may take 6, and the loop then offers
// the other 4. An interrupted call is repeated.
bool WriteAll(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// True means no read error, not that the text fits: a file that outgrows maxBytes ends the loop
// early, at most one buffer over, and the caller compares the size.
bool ReadAll(int fd, uintmax_t maxBytes, std::string& text) {
  char buffer[1 << 14];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    text.append(buffer, static_cast<size_t>(n));
    // The file grew after its size was checked.
    if (text.size() > maxBytes) return true;
  }
}

std::string TemporaryPrefix(const fs::path& target) {
  return target.filename().string() + ".tmp-";
}

// Creates a file of a fresh name next to `target`, exclusively: a name that exists (whatever it
// is, a link included) is never opened, another is tried. Returns the open descriptor.
int CreateFresh(const fs::path& target, fs::path& name) {
  // Counts on across calls, so one process does not repeat a name, and the process id keeps two
  // processes apart: "a.json" in process 412 first gives "a.json.tmp-412-1".
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target.parent_path() /
           (TemporaryPrefix(target) + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Only a taken name is worth another try; a full disk or a denied folder would fail the same
    // way again.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

fs::path FolderOf(const fs::path& file) {
  return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

// Writes `data` to a fresh temporary file next to `target` and syncs it; "" or what failed.
std::string WriteTemporary(const fs::path& target, std::string_view data, fs::path& temporary) {
  if (!SafeFile::StepAllowed("write temp")) return "write temp: stopped";
  Fd fd(CreateFresh(target, temporary));
  if (fd.get() < 0) return Reason("cannot create a temporary file in " + FolderOf(target).string());
  if (!WriteAll(fd.get(), data)) return Reason("write temp");
  if (!SafeFile::StepAllowed("sync temp")) return "sync temp: stopped";
  // Must come before the rename: otherwise a crash could leave the target's name on data that
  // never reached the disk.
  if (::fsync(fd.get()) != 0) return Reason("sync temp");
  return {};
}

// Puts a second name on `target`'s current version: a hard link where there are links, else a
// synced copy. `made` is the temporary name it was given.
std::string KeepVersion(const fs::path& target, fs::path& made) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    // link() needs a name that does not exist, so one is created to find it free and then removed.
    // If something takes it in between, link() reports EEXIST and the loop tries another.
    Fd probe(CreateFresh(target, made));
    if (probe.get() < 0) return Reason("keep replaced");
    ::unlink(made.c_str());
    if (::link(target.c_str(), made.c_str()) == 0) return {};
    if (errno == EEXIST) continue;
    break;
  }
  // Reached when hard links do not work here. There is no size limit, since a damaged, oversized
  // file must be kept whole too.
  SafeFile::ReadResult current = SafeFile::Read(target, UINTMAX_MAX, SafeFile::Links::NoFollow);
  if (!current.ok()) return "keep replaced: " + target.filename().string() + " " + current.problem;
  return WriteTemporary(target, current.text, made);
}

// The rename is a change to the folder, so the folder needs its own fsync to make it last. The
// target is already replaced by now, so nothing is reported from here.
void SyncFolder(const fs::path& file) {
  if (!SafeFile::StepAllowed("sync folder")) return;
  Fd dir(::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

// Refuses to write over (or keep aside onto) anything but a regular file.
std::string CheckReplaceable(const fs::path& file) {
  std::string problem;
  // Inspect does not follow links, so a link is refused as well. A missing file passes, and so
  // does a failed look, which leaves the error to the step that follows.
  if (SafeFile::Inspect(file, &problem) == SafeFile::Status::NotRegular)
    return file.filename().string() + " " + problem + ": left alone";
  return {};
}

// Opens without following a link or waiting on a FIFO, should one appear after the look, and
// appends; "" or what failed.
std::string AppendTo(const fs::path& file, std::string_view data) {
  const std::string name = file.filename().string();
  Fd fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
               0644));
  if (fd.get() < 0) return Reason("cannot open " + name);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
    return name + " " + NotRegular(info.st_mode) + ": left alone";
  if (!WriteAll(fd.get(), data)) return Reason("cannot append to " + name);
  return {};
}

}  // namespace

SafeFile::ReadResult SafeFile::Read(const fs::path& file, uintmax_t maxBytes, Links links) {
  ReadResult result;
  struct stat info {};
  // lstat describes the link itself, so under NoFollow a link is turned away below as not regular.
  const int statResult =
      links == Links::Follow ? ::stat(file.c_str(), &info) : ::lstat(file.c_str(), &info);
  if (statResult != 0) {
    result.status = errno == ENOENT ? Status::Missing : Status::Failed;
    result.problem = errno == ENOENT ? "is missing" : Reason("cannot be read");
    return result;
  }
  // Checked before opening: opening a FIFO or a device can block or have effects of its own.
  if (!S_ISREG(info.st_mode)) {
    result.status = Status::NotRegular;
    result.problem = NotRegular(info.st_mode);
    return result;
  }
  const int noFollow = links == Links::NoFollow ? O_NOFOLLOW : 0;
  // O_NONBLOCK keeps the open from hanging if a FIFO has taken the file's place since the look
  // above.
  Fd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | noFollow));
  if (fd.get() < 0) {
    const bool denied = errno == EACCES || errno == EPERM;
    result.status = denied ? Status::Unreadable : Status::Failed;
    result.problem = Reason("cannot be read");
    return result;
  }
  // Swapped for something else between the two looks.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    result.status = Status::NotRegular;
    result.problem = NotRegular(info.st_mode);
    return result;
  }
  // Refuses a large file before reading any of it; exactly maxBytes is still accepted. The second
  // size test, after ReadAll, catches growth in between.
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
    result.status = Status::TooLarge;
    result.problem = "is larger than " + std::to_string(maxBytes) + " bytes";
    return result;
  }
  if (!ReadAll(fd.get(), maxBytes, result.text)) {
    result.status = Status::Failed;
    result.problem = Reason("cannot be read");
    result.text.clear();
    return result;
  }
  if (result.text.size() > maxBytes) {
    result.status = Status::TooLarge;
    result.problem = "is larger than " + std::to_string(maxBytes) + " bytes";
    result.text.clear();
    return result;
  }
  result.status = Status::Ok;
  return result;
}

SafeFile::Status SafeFile::Inspect(const fs::path& file, std::string* problem) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) {
    if (problem) *problem = errno == ENOENT ? "is missing" : Reason("cannot be looked at");
    return errno == ENOENT ? Status::Missing : Status::Failed;
  }
  if (S_ISREG(info.st_mode)) return Status::Ok;
  if (problem) *problem = NotRegular(info.st_mode);
  return Status::NotRegular;
}

bool SafeFile::WriteAtomically(const fs::path& target, std::string_view data, std::string* why,
                               const fs::path* keepReplacedAs) {
  std::string failure = CheckReplaceable(target);
  if (failure.empty() && keepReplacedAs) failure = CheckReplaceable(*keepReplacedAs);
  fs::path temporary, kept;
  // The new data is complete and synced before any existing name is touched, so a full disk fails
  // here with the target and the kept copy unchanged.
  if (failure.empty()) failure = WriteTemporary(target, data, temporary);
  // On a first write there is no version to keep, so a given keep name is simply not used.
  const bool hasVersion = Inspect(target, nullptr) == Status::Ok;
  if (failure.empty() && keepReplacedAs && hasVersion) {
    // The kept name changes in one rename, from the version before to the one being replaced:
    // at no moment is there neither.
    if (!StepAllowed("keep replaced")) failure = "keep replaced: stopped";
    if (failure.empty()) failure = KeepVersion(target, kept);
    if (failure.empty() && ::rename(kept.c_str(), keepReplacedAs->c_str()) != 0)
      failure = Reason("keep replaced");
  }
  if (failure.empty() && !StepAllowed("replace")) failure = "replace: stopped";
  // Renaming moves the name to the new file and leaves the old contents alone, so a hard link made
  // by KeepVersion still holds the previous version.
  if (failure.empty() && ::rename(temporary.c_str(), target.c_str()) != 0)
    failure = Reason("replace");
  if (!failure.empty()) {
    if (!temporary.empty()) ::unlink(temporary.c_str());
    if (!kept.empty()) ::unlink(kept.c_str());
    if (why) *why = failure;
    return false;
  }
  SyncFolder(target);
  return true;
}

bool SafeFile::Append(const fs::path& file, std::string_view data, std::string* why) {
  std::string failure = CheckReplaceable(file);
  if (failure.empty()) failure = AppendTo(file, data);
  if (!failure.empty() && why) *why = failure;
  return failure.empty();
}

bool SafeFile::IsTemporaryName(std::string_view name) {
  // "<file>.tmp-<pid>-<counter>", as CreateFresh names them.
  const size_t mark = name.rfind(".tmp-");
  // With "a.json.tmp-412-7" the mark is at 6 and the numbers are "412-7". "a.json.tmp-412" has no
  // dash and is refused, and so is a name that starts with the mark.
  if (mark == std::string_view::npos || mark == 0) return false;
  const std::string_view numbers = name.substr(mark + 5);
  const size_t dash = numbers.find('-');
  auto digits = [](std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return dash != std::string_view::npos && digits(numbers.substr(0, dash)) &&
         digits(numbers.substr(dash + 1));
}

// Matches temporaries of any process id, so the caller must hold the folder, or it could remove a
// file another process is writing. A folder that cannot be opened sets ec and the loop does not
// run.
void SafeFile::RemoveStaleTemporaries(const fs::path& folder) {
  std::error_code ec;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(folder.empty() ? fs::path(".") : folder, ec)) {
    if (IsTemporaryName(entry.path().filename().string()) &&
        Inspect(entry.path(), nullptr) == Status::Ok)
      ::unlink(entry.path().c_str());
  }
}

void SafeFile::SetStepHook(StepHook hook) {
  Hook() = std::move(hook);
}

// Without a hook every step runs. When KeepVersion has to copy, "write temp" and "sync temp" are
// asked a second time within one replacement.
bool SafeFile::StepAllowed(std::string_view step) {
  return !Hook() || Hook()(step);
}

}  // namespace engine
