// A SANE configuration of the test's own in a temporary folder (one for the
// test program, removed when it ends): a dll.conf
// that names only the backends the test asks for and a test.conf for SANE's
// test backend. While it lives, SANE_CONFIG_DIR points at it (and nowhere
// else) and the folder of the tests' own backends is on LD_LIBRARY_PATH, so
// that "tintoragray", a scanner that only scans gray, can be named too.
// In the test program and the programs it starts (through LD_PRELOAD) the
// test backend's reader threads end by themselves, never by a cancel in the
// middle of free() (see NoReaderCancel.c).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/DIBImage.h"

class TSaneTestConfig {
 public:
  TSaneTestConfig(const std::vector<std::string>& backends, const std::string& testConf = {});
  ~TSaneTestConfig();
  TSaneTestConfig(const TSaneTestConfig&) = delete;
  TSaneTestConfig& operator=(const TSaneTestConfig&) = delete;

  const std::string& Folder() const { return folder_; }

 private:
  // A variable of the environment as it was before.
  struct TSaved {
    std::string Name, Value;
    bool Had = false;
  };
  // Sets the variable to `value`, or puts `value` in front of what it holds
  // with `separator` when that is not empty.
  void Set(const char* name, const std::string& value, const char* separator = "");

  std::string folder_;
  std::vector<TSaved> saved_;
};

// The test backend in colour at 20 dpi with its colour pattern: two devices,
// 62 x 78 pixels per page; `more` adds lines.
std::string ColourTestConf(const std::string& more = {});

// A PNM file (P5 gray, P6 colour, 8 bits) as scanimage writes it.
struct TPnmPicture {
  int32_t Width = 0, Height = 0, Channels = 0;
  std::vector<uint8_t> Samples;  // rows from the top, red-green-blue for colour
};
// False when the file is missing or not such a file.
bool ReadPnm(const std::string& path, TPnmPicture& picture);

// Pixels of a 24-bit picture that differ from the colour PNM picture; -1
// when the sizes differ.
int DifferingPixels(const TDIBImage& picture, const TPnmPicture& reference);

// Runs scanimage with the arguments (its output to `outFile`); its exit
// status, or -1 when it cannot be started.
int RunScanimage(const std::vector<std::string>& args, const std::string& outFile);
