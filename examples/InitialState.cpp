/*
 * Packs a configuration record, a colour collection and a gamma list into one byte block, and
 * takes them out again. Each part starts in the stream where the one before it ended, so reading
 * must keep the order of writing.
 */
#include "examples/InitialState.h"

#include "collections/GammaList.h"
#include "core/SettingsBlocks.h"

std::vector<uint8_t> BuildInitialState(const TConfigRecord& config, TPaletteList& collection,
                                       const std::vector<std::string>& gammas) {
  TMemoryStream stream;
  // The chain stops at the first part that fails, and what the stream holds by then is dropped.
  if (!WriteConfigBlock(stream, config) || !collection.SaveToStream(stream) ||
      !WriteGammaList(stream, gammas))
    return {};
  return stream.Bytes();
}

TInitialStateRead ReadInitialState(const std::vector<uint8_t>& block, TConfigRecord& config,
                                   TPaletteList& collection, std::vector<std::string>& gammas,
                                   const TConfigRecord& defaults) {
  TMemoryStream stream(block);
  TInitialStateRead read;
  config = defaults;
  read.Config = ReadConfigBlock(stream, config, defaults);
  read.Collection = collection.LoadFromStream(stream);
  gammas = ReadGammaList(stream);
  return read;
}

void ReadInitialState(const std::vector<uint8_t>& block, TInitialState& state,
                      const TConfigRecord& defaults) {
  const TInitialStateRead read =
      ReadInitialState(block, state.Config, state.Collection, state.Gammas, defaults);
  state.ConfigRead = read.Config;
  state.CollectionRead = read.Collection;
}
