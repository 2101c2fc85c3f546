#include "collections/StarterCollection.h"

namespace {

struct TStarterColor {
  uint8_t Red, Green, Blue;
  const char* Name;
  const char* Note;
};

// Daylight values of common reference surfaces in sRGB; the grays are
// equal in all three channels so that they also serve as neutral targets.
constexpr TStarterColor kStarterColors[] = {
    {236, 228, 218, "Skin, fair", "Forehead or cheek in soft daylight"},
    {194, 150, 130, "Skin, light", "Light complexion in daylight"},
    {160, 115, 90, "Skin, medium", "Olive or tanned complexion"},
    {115, 82, 68, "Skin, dark", "Dark complexion in daylight"},
    {98, 122, 157, "Sky blue", "Clear sky away from the sun"},
    {96, 140, 60, "Grass green", "Sunlit lawn"},
    {87, 108, 67, "Foliage", "Leaves of trees and shrubs"},
    {243, 243, 242, "Paper white", "Unprinted white paper"},
    {200, 200, 200, "Neutral gray 80%", "Light neutral patch"},
    {160, 160, 160, "Neutral gray 63%", "Light mid gray"},
    {122, 122, 122, "Neutral gray 48%", "Middle gray card"},
    {85, 85, 85, "Neutral gray 33%", "Dark neutral patch"},
    {52, 52, 52, "Neutral black", "Black patch of a test chart"},
};

}  // namespace

void FillStarterCollection(TPaletteList& list) {
  list.Clear();
  for (const TStarterColor& c : kStarterColors) {
    const std::string comment = std::string(c.Name) + "\r\n" + c.Note;
    list.Add(std::make_unique<TPaletteColor>(NewCollectionEntry(c.Red, c.Green, c.Blue, comment)));
  }
}
