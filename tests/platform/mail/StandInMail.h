// A stand-in for xdg-email: while it lives, PATH holds only a folder of the
// test's own, with an xdg-email that writes its arguments one a line into a
// file and exits with the status the test chose, or (absent) none at all.
#pragma once

#include <string>
#include <vector>

class TStandInMail {
 public:
  explicit TStandInMail(bool present = true, int exitStatus = 0);
  ~TStandInMail();
  TStandInMail(const TStandInMail&) = delete;
  TStandInMail& operator=(const TStandInMail&) = delete;

  // The arguments of the last run; empty when it did not run.
  std::vector<std::string> Arguments() const;
  bool Ran() const;
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  std::string oldPath_;
  bool hadPath_ = false;
};
