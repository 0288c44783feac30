/*
 * Replaces or reads one whole file through the operating system's own calls. A write moves in a
 * fixed order: temporary file, text, permissions, flush, close, rename, and only then the notice
 * to DurableWrites. Each step that fails ends the write there and reports the errno it left.
 */
#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/store/DurableWrites.h"

namespace platform {

namespace {

std::string Reason(const std::string& action, const std::filesystem::path& file, int code) {
  return action + " " + file.string() + ": " + std::strerror(code);
}

// One call may take fewer bytes than asked, so the view shrinks by what was taken: 10 bytes with 4
// written leave 6 for the next turn. A call interrupted by a signal is repeated.
bool WriteAll(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(descriptor, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view text, std::string* error) {
  std::filesystem::path temporary = file;
  // mkstemp replaces the six X's in place, so `pattern` afterwards holds the real name that unlink
  // and rename need.
  temporary += ".tmp-XXXXXX";
  std::string pattern = temporary.string();
  const int descriptor = ::mkstemp(pattern.data());
  if (descriptor < 0) {
    *error = Reason("Cannot create a temporary file for", file, errno);
    return false;
  }
  const auto fail = [&](const std::string& action) {
    // Taken first, since close and unlink may overwrite errno.
    const int code = errno;
    ::close(descriptor);
    ::unlink(pattern.c_str());
    *error = Reason(action, file, code);
    return false;
  };
  if (!WriteAll(descriptor, text)) return fail("Cannot write");
  // mkstemp creates the file readable by its owner alone.
  if (::fchmod(descriptor, 0644) != 0) return fail("Cannot set the permissions of");
  if (::fsync(descriptor) != 0) return fail("Cannot flush");
  // Handled apart from `fail`, which would close the descriptor a second time.
  if (::close(descriptor) != 0) {
    const int code = errno;
    ::unlink(pattern.c_str());
    *error = Reason("Cannot close", file, code);
    return false;
  }
  if (::rename(pattern.c_str(), file.c_str()) != 0) {
    const int code = errno;
    ::unlink(pattern.c_str());
    *error = Reason("Cannot replace", file, code);
    return false;
  }
  DurableWrites::Notify();
  return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = Reason("Cannot open", file, errno);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    *error = "Cannot read " + file.string();
    return std::nullopt;
  }
  return text.str();
}

}  // namespace platform
