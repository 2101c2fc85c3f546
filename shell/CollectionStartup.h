// The collection a first start shows: the starter collection shipped beside
// the program, loaded from the user's own collection folder so that saving
// it later never writes into the (possibly read-only) program folder.
#pragma once

#include <string>

#include "core/TextSource.h"

// Whether "DirSection" "PaletteFileName" exists in the settings at all; an
// empty value counts as stored (the user then has no collection on purpose).
bool CollectionFileNameStored();

// The starter collection of the program's data folder: "Collection/" and
// the file the language names ("Locale" #2) when it is there, else
// "Collection/Starter.col".
std::string ShippedStarterCollection(const TTextSource& texts);

struct TStarterFile {
  std::string Path;       // the file to load; empty when there is none
  bool UserCopy = false;  // false: the shipped file itself, to be shown without a file name
};

// The starter collection for the collection folder `folder`: a file of the
// shipped file's name already there is used as it is (it may be the user's edited copy, or the
// shipped file itself when the program folder holds the collection folder);
// otherwise `shipped` is copied there first. When the copy cannot be made,
// the shipped file is read directly.
TStarterFile StarterCollectionFile(const std::string& folder, const std::string& shipped);
