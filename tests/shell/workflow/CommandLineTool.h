// tintora-cli in a child process, and the words that hand it what a
// document window holds: its marks, the panel's and the parameter window's
// settings, and the answers the user gave to the engine's questions.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "core/DIBImage.h"
#include "core/Document.h"
#include "core/SettingsRecords.h"

struct TCliResult {
  int ExitCode = -1;
  QString Output;  // standard output and error together
};

// A file name as a word of the command line.
inline QString Arg(const std::string& file) { return QString::fromStdString(file); }

// Runs the built tintora-cli with the arguments and waits for it.
TCliResult RunCli(const QStringList& arguments);
// The same, as a test expectation: exit code 0.
::testing::AssertionResult CliSucceeds(const QStringList& arguments);
// The picture tintora-cli writes for the arguments, in which the word "OUT"
// stands for the file `out`; nullptr (with a failed expectation) when it
// did not write one.
std::unique_ptr<TDIBImage> CliPicture(QStringList arguments, const std::string& out);
// "tintora-cli apply PARAMS IN --out-dir FOLDER": the picture it writes.
std::unique_ptr<TDIBImage> AppliedPicture(const std::string& params, const std::string& in,
                                          const std::string& folder);

// "--white L,T,R,B" ... for every region and area of the document, in the
// order of its lists; colour regions carry their target colour.
QStringList MarkArguments(const TDocument& document);
// Everything of the settings record that an image operation reads.
QStringList ParameterArguments(const TConfigRecord& config);
// The answers TScriptedUser gives: Yes to the yes/no warnings, "Usual
// color correction" in the background dialog.
QStringList ScriptedAnswerArguments();
// "--corrected" when the picture was corrected before.
QStringList PictureArguments(const TDIBImage& picture);

// A picture file read through the file library (24 bits per pixel), or
// nullptr.
std::unique_ptr<TDIBImage> ReadPictureFile(const std::string& path);

// Same size and the same pixels; otherwise how many differ and the first.
::testing::AssertionResult SamePicture(const TDIBImage& expected, const TDIBImage& actual);
// The mean absolute difference of all channel values of two pictures of one
// size (-1 for different sizes).
double MeanDifference(const TDIBImage& a, const TDIBImage& b);
