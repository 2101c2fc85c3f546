/*
 * Fills a collection from a fixed table of reference colours. Each row carries its names and notes
 * in both languages, and one of them is joined into the entry's comment. The order of the table
 * becomes the order of the entries.
 */
#include "collections/StarterCollection.h"

namespace {

// The rows are filled by position, so the field order must match the table; swapping two channels
// would still compile. The texts are literals and live as long as the program.
struct TStarterColor {
  uint8_t Red, Green, Blue;
  const char* Name;
  const char* Note;
  const char* GermanName;
  const char* GermanNote;
};

// Daylight values of common reference surfaces in sRGB; the grays are
// equal in all three channels so that they also serve as neutral targets.
constexpr TStarterColor kStarterColors[] = {
    {236, 228, 218, "Skin, fair", "Forehead or cheek in soft daylight", "Haut, sehr hell",
     "Stirn oder Wange in weichem Tageslicht"},
    {194, 150, 130, "Skin, light", "Light complexion in daylight", "Haut, hell",
     "Heller Teint bei Tageslicht"},
    {160, 115, 90, "Skin, medium", "Olive or tanned complexion", "Haut, mittel",
     "Olivfarbener oder gebräunter Teint"},
    {115, 82, 68, "Skin, dark", "Dark complexion in daylight", "Haut, dunkel",
     "Dunkler Teint bei Tageslicht"},
    {98, 122, 157, "Sky blue", "Clear sky away from the sun", "Himmelblau",
     "Klarer Himmel abseits der Sonne"},
    {96, 140, 60, "Grass green", "Sunlit lawn", "Grasgrün", "Rasen in der Sonne"},
    {87, 108, 67, "Foliage", "Leaves of trees and shrubs", "Laub", "Blätter von Bäumen und Sträuchern"},
    {243, 243, 242, "Paper white", "Unprinted white paper", "Papierweiß", "Unbedrucktes weißes Papier"},
    {200, 200, 200, "Neutral gray 80%", "Light neutral patch", "Neutralgrau 80 %", "Helles neutrales Feld"},
    {160, 160, 160, "Neutral gray 63%", "Light mid gray", "Neutralgrau 63 %", "Helles Mittelgrau"},
    {122, 122, 122, "Neutral gray 48%", "Middle gray card", "Neutralgrau 48 %", "Mittelgraue Graukarte"},
    {85, 85, 85, "Neutral gray 33%", "Dark neutral patch", "Neutralgrau 33 %", "Dunkles neutrales Feld"},
    {52, 52, 52, "Neutral black", "Black patch of a test chart", "Neutralschwarz",
     "Schwarzes Feld einer Testtafel"},
};

}  // namespace

void FillStarterCollection(TPaletteList& list, std::string_view language) {
  // The match is exact: "de-DE" or "DE" gets the English texts.
  const bool german = language == "de";
  // Old entries go first, so a second call does not append duplicates. If the list belongs to a
  // TPalettePanel, ResetView must follow, since the panel does not notice the change.
  list.Clear();
  for (const TStarterColor& c : kStarterColors) {
    const std::string comment =
        german ? std::string(c.GermanName) + "\r\n" + c.GermanNote : std::string(c.Name) + "\r\n" + c.Note;
    list.Add(std::make_unique<TPaletteColor>(NewCollectionEntry(c.Red, c.Green, c.Blue, comment)));
  }
}
