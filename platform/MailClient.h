// The mail component: hands files to the user's mail program through
// xdg-email, which opens its compose window with them attached. A message
// with no recipient, subject or text leaves all of that to the user.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class TMailClient {
 public:
  std::string Subject;
  std::vector<std::string> Attachments;

  // xdg-email is found on the path.
  bool Available() const;
  void Clear();
  // Runs xdg-email with "--attach FILE" for each attachment (and "--subject"
  // when there is one), directly and without a shell, and waits for it;
  // `waiting` runs every few milliseconds meanwhile. Its exit status (0 when
  // the mail program took the message), 128 + the signal that ended it, or
  // -1 when it could not be started.
  int Send(const std::function<void()>& waiting = {}) const;
};

// The program of that name in the folders of PATH, or empty.
std::string FindOnPath(const std::string& program);

}  // namespace platform
