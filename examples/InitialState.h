// The initial state of an example: the program state in force when its
// recording began, restored when it is played. The block holds, in order,
// the configuration block ("TNCONF"), the colour collection in its file
// layout and the gamma list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "collections/PaletteList.h"
#include "core/SettingsRecords.h"

// The block for the record, the collection and the gamma texts; empty when
// one of them cannot be written.
std::vector<uint8_t> BuildInitialState(const TConfigRecord& config, TPaletteList& collection,
                                       const std::vector<std::string>& gammas);

// Reads a block from its start into the three parts; each part that cannot
// be read gives its defaults (the configuration `defaults`, an empty
// collection, the designed gammas after the values read). Tells which of
// the first two parts were read.
struct TInitialStateRead {
  bool Config = false;
  bool Collection = false;
};
TInitialStateRead ReadInitialState(const std::vector<uint8_t>& block, TConfigRecord& config,
                                   TPaletteList& collection, std::vector<std::string>& gammas,
                                   const TConfigRecord& defaults = {});

// The three parts on their own.
struct TInitialState {
  TConfigRecord Config;
  bool ConfigRead = false;
  TPaletteList Collection;
  bool CollectionRead = false;
  std::vector<std::string> Gammas;
};
void ReadInitialState(const std::vector<uint8_t>& block, TInitialState& state,
                      const TConfigRecord& defaults = {});
