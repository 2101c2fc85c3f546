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

struct TInitialState {
  TConfigRecord Config;  // the defaults when the block has no readable configuration
  bool ConfigRead = false;
  TPaletteList Collection;  // empty when the block has no readable collection
  bool CollectionRead = false;
  std::vector<std::string> Gammas;
};

// Reads a block from its start. Each part that cannot be read gives its
// defaults (the configuration `defaults`, an empty collection, the designed
// gammas after the values read).
void ReadInitialState(const std::vector<uint8_t>& block, TInitialState& state,
                      const TConfigRecord& defaults = {});
