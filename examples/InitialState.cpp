#include "examples/InitialState.h"

#include "collections/GammaList.h"
#include "core/SettingsBlocks.h"

std::vector<uint8_t> BuildInitialState(const TConfigRecord& config, TPaletteList& collection,
                                       const std::vector<std::string>& gammas) {
  TMemoryStream stream;
  if (!WriteConfigBlock(stream, config) || !collection.SaveToStream(stream) ||
      !WriteGammaList(stream, gammas))
    return {};
  return stream.Bytes();
}

void ReadInitialState(const std::vector<uint8_t>& block, TInitialState& state,
                      const TConfigRecord& defaults) {
  TMemoryStream stream(block);
  state.Config = defaults;
  state.ConfigRead = ReadConfigBlock(stream, state.Config, defaults);
  state.CollectionRead = state.Collection.LoadFromStream(stream);
  state.Gammas = ReadGammaList(stream);
}
