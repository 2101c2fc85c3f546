// A scratch folder and tintora-cli run in it, for the tests of the
// command-line tool from the outside.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "core/DIBImage.h"

class CliTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::path(testing::TempDir()) /
          ("tintora-cli-test-" + std::to_string(::getpid()) + "-" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "out");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // `environment` goes before the command ("NAME=value ").
  int Cli(const std::string& arguments, const std::string& environment = "") {
    const std::string command =
        environment + "'" + TINTORA_CLI + "' " + arguments + " 2>'" + (dir / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string File(const std::string& name) const { return (dir / name).string(); }
  // What the last run said on standard error.
  std::string Errors() const {
    std::ifstream err(dir / "err.txt");
    return {std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>()};
  }
  std::unique_ptr<TDIBImage> Read(const std::string& name) {
    auto picture = std::make_unique<TDIBImage>();
    EXPECT_EQ(picture->LoadFromFile(File(name)), 0) << name;
    return picture;
  }
  void Write(const TDIBImage& picture, const std::string& name) {
    ASSERT_EQ(picture.SaveToFile(File(name), nullptr, nullptr, TSaveOptions{}), 0) << name;
  }

  std::filesystem::path dir;
};
