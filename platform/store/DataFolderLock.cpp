/*
 * Holds an exclusive advisory flock through an open descriptor for as long as the object lives.
 * Take opens the file, checks its type, locks it and only then writes the process id, so a refused
 * process leaves the owner's id intact.
 */
#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// The owner writes its process id into the file, so the refusal can say who.
std::string OwnerOf(int descriptor) {
  char buffer[32] = {};
  // A failed or empty read gives an empty string, and Take then leaves the process out of its
  // message; "1234\n" gives "1234".
  const ssize_t read = ::pread(descriptor, buffer, sizeof(buffer) - 1, 0);
  std::string text(buffer, read > 0 ? static_cast<std::size_t>(read) : 0);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder, std::string* error,
                                                     Refusal* refusal) {
  // Set first, so a return that names no closer kind reports Other. Unlike `refusal`, `error` is
  // written unchecked and must not be null.
  if (refusal) *refusal = Refusal::Other;
  const std::filesystem::path file = folder / kFileName;
  // A link in its place would have the process id written through it into
  // whatever it points at.
  const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (descriptor < 0) {
    // Copied at once, since building the message may change errno.
    const int cause = errno;
    if (cause == ELOOP) {
      *error = file.string() + " is a symbolic link; remove it, or choose another folder with --data-dir";
    } else if (cause == EISDIR) {
      *error = file.string() + " is not a regular file; remove it, or choose another folder with --data-dir";
    } else if (cause == EACCES || cause == EROFS || cause == EPERM) {
      *error = "Data folder " + folder.string() + " cannot be written (" + std::strerror(cause) +
               "); progress could not be saved: make it writable or choose another folder with --data-dir";
      if (refusal) *refusal = Refusal::Unwritable;
    } else {
      *error = "Cannot open " + file.string() + ": " + std::strerror(cause);
    }
    return nullptr;
  }
  // The open refuses links, but a FIFO or device can still get through it. Checking the
  // descriptor, not the path, tests the very file that is locked below.
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    *error = file.string() + " is not a regular file; remove it, or choose another folder with --data-dir";
    ::close(descriptor);
    return nullptr;
  }
  // LOCK_NB fails with EWOULDBLOCK instead of waiting for the owner to quit. The lock belongs to
  // this open of the file, so a second Take in the same process is refused too.
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    const int cause = errno;
    if (cause == EWOULDBLOCK) {
      if (refusal) *refusal = Refusal::InUse;
      const std::string owner = OwnerOf(descriptor);
      *error = "Data folder " + folder.string() + " is in use by another copy of the game" +
               (owner.empty() ? std::string() : " (process " + owner + ")");
    } else {
      *error = "Cannot lock " + file.string() + ": " + std::strerror(cause);
    }
    ::close(descriptor);
    return nullptr;
  }
  // Emptied before writing, or "99\n" over "12345\n" would leave "99\n45\n".
  const std::string pid = std::to_string(::getpid()) + "\n";
  // The process id only serves the message above; the lock holds without it.
  const bool noted =
      ::ftruncate(descriptor, 0) == 0 && ::pwrite(descriptor, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
  static_cast<void>(noted);
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(descriptor));
}

// The file stays in the folder: were it removed, one process could hold the old file's lock while
// another locked a new one.
DataFolderLock::~DataFolderLock() {
  ::flock(descriptor_, LOCK_UN);
  ::close(descriptor_);
}

}  // namespace platform
