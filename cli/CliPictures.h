// Reading and writing pictures for the engine's commands, with the checks
// and messages of the program's Open and Save As.
#pragma once

#include <memory>
#include <string>

#include "core/DIBImage.h"
#include "core/Document.h"

// The message of a file library result for `fileName`, read or written.
std::string CliFileErrorText(int code, const std::string& fileName, bool writing);
// The file's picture, upright, as a 24-bit document picture with its limits
// computed, with the file's metadata and its name; a note on standard error
// when some metadata was dropped. False after the message was printed.
bool ReadDocument(const std::string& fileName, TDocument& document);
// The same picture alone, or nullptr after the message was printed.
std::unique_ptr<TDIBImage> ReadPicture(const std::string& fileName);
// False after the message was printed. The metadata go into JPEG, TIFF and
// PNG files.
bool WritePicture(const TDIBImage& picture, const std::string& fileName, const TSaveOptions& options,
                  const TPictureMetadata* metadata = nullptr);
// True when the two names lead to one file, also when it does not exist yet
// (the same path once links and "." and ".." are resolved).
bool SameFile(const std::string& a, const std::string& b);
