// The language files that ship with the program: complete, consistent with
// each other, and with the designed English captions where they belong.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "localization/Language.h"
#include "platform/ProfileFile.h"
#include "platform/TextCase.h"

namespace {

namespace fs = std::filesystem;

// Checks a folder of language files, fixed when the tests are built, for gaps and for
// disagreement. A table of sections says how many positions each must fill, and loops over the
// .ini files load them one by one and ask for those positions. Placeholders reduces a text to its
// format conversions, so that texts in different languages can be compared. English is held
// against tables written out here, and the files are then held against English. The tests load
// what they need themselves and can run in any order.
const fs::path kFolder = TINTORA_LANGUAGE_FOLDER;

// Every section the program reads and the number of positions it uses.
const std::map<std::string, int> kSections = {
    {"Main Menu", 55},
    {"Main Toolbar", 24},
    {"Bottom Toolbar", 33},
    {"Main Dialogs", 4},
    {"Common", 85},
    {"Child window", 9},
    {"Color Dialog", 12},
    {"Color correction parameters", 15},
    {"INPUT_OUTPUT", 23},
    {"Image Information", 3},
    {"Image Resolution", 8},
    {"Image Size", 5},
    {"Options", 14},
    {"About", 7},
    {"Background Box", 4},
    {"Progress Box", 2},
    {"Panorama", 9},
    {"Play Example Dialog", 12},
    {"Print", 25},
    {"Abort Printing", 2},
    {"Techniques Dialog", 20},
    {"Scanner", 8},
    {"Locale", 3},
    {"Help Window", 6},
};

// The conversions a format function would see in a text, in order ("%%" is
// a plain percent sign; a "%" that starts no conversion is plain text).
std::string Placeholders(const std::string& text) {
  // Walks the text once and joins the conversions it meets: "Page %d of %d, 50%%" gives "%d%d". A
  // text without any gives an empty string.
  std::string found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (i + 1 < text.size() && text[i + 1] == '%') {
      // Steps over the second sign as well; otherwise "%%d" would be taken for a "%d".
      ++i;
      continue;
    }
    // From here j passes over flags, width and precision, so "%-5.2f" is followed to its "f". A
    // blank isn't among them: in "100% sure" j stops at once, and the sign is plain text.
    size_t j = i + 1;
    while (j < text.size() && std::string_view("-+#0123456789.").find(text[j]) != std::string_view::npos) ++j;
    // The end of the text is tested first, as a lone "%" at the end leaves j there. Length letters
    // such as the "l" of "%ld" aren't known here, so that one would count as plain text.
    if (j < text.size() && std::string_view("sdiuxXcfeEgGp").find(text[j]) != std::string_view::npos) {
      // The conversion is kept whole, with width and precision, so "%5d" and "%d" don't count as
      // equal.
      found += text.substr(i, j - i + 1);
      // The loop's own step then goes on behind the conversion letter.
      i = j;
    }
  }
  return found;
}

TLanguage Load(const fs::path& path) {
  TLanguage language;
  // An EXPECT, because googletest's ASSERT macros return without a value and can't be used in a
  // function that returns one. After a failed load the test goes on with whatever the object
  // holds.
  EXPECT_TRUE(language.LoadFromFile(path.string())) << path;
  return language;
}

std::vector<fs::path> LanguageFiles() {
  // Only the folder itself is searched, not folders below it, and the extension must be ".ini" in
  // small letters. The order is up to the file system, so no test may rely on it. A missing folder
  // throws and fails the test that asked.
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kFolder))
    if (entry.path().extension() == ".ini") files.push_back(entry.path());
  return files;
}

// Asks for the two files by name. The loops over the folder would have nothing to check if it were
// empty, so this test is what notices missing files.
TEST(LanguageFiles, EnglishAndGermanShip) {
  EXPECT_EQ(TLanguage::GetLanguageName((kFolder / "English.ini").string()), "English");
  EXPECT_EQ(TLanguage::GetLanguageName((kFolder / "Deutsch.ini").string()), "Deutsch");
}

TEST(LanguageFiles, EverySectionHoldsEveryPosition) {
  for (const fs::path& path : LanguageFiles()) {
    // Names the file in each failure below, which otherwise would show only section and position.
    SCOPED_TRACE(path.filename().string());
    EXPECT_FALSE(TLanguage::GetLanguageName(path.string()).empty());
    const TLanguage language = Load(path);
    for (const auto& [section, count] : kSections) {
      // Looked up by name, so a file may hold its sections in any order. The next line uses the
      // index, so a missing section must end the test here, which also leaves the remaining files
      // unchecked.
      const int index = language.IndexOfSection(section);
      ASSERT_GE(index, 0) << section;
      // More positions than the program uses are allowed here; that the files agree on the exact
      // number is checked against English further down.
      EXPECT_GE(int(language.Sections[size_t(index)].Texts.size()), count) << section;
      // Unused positions hold "-", so an empty text means a lost line.
      for (int position = 0; position < count; ++position)
        EXPECT_NE(language.GetText(index, position), "") << section << " #" << position;
    }
  }
}

TEST(LanguageFiles, KeysAreUniqueWithinTheirSection) {
  // A repeated key would silently repeat a text and shift nothing, so the
  // position would show the wrong message.
  for (const fs::path& path : LanguageFiles()) {
    // Reads the file as plain sections and keys instead of through TLanguage, where texts are
    // reached by position and a key can't be seen.
    TProfileFile file;
    ASSERT_TRUE(file.LoadFromFile(path.string()));
    for (const std::string& section : file.SectionNames()) {
      // A new set for each section, so the same key may appear in different sections.
      std::set<std::string> seen;
      // insert reports false in its second member when the key is already there. Keys are folded
      // first, so two that differ only in case count as repeated.
      for (const std::string& key : file.KeyNames(section))
        EXPECT_TRUE(seen.insert(FoldCase(key)).second) << path.filename() << " [" << section << "] " << key;
    }
  }
}

// Works in two steps: English against the table of what the program passes, then the files against
// English. A wrong placeholder in English therefore shows up in the first step, not as a fault of
// the translations.
TEST(LanguageFiles, PlaceholdersAreThoseTheProgramFillsIn) {
  // Texts that are formatted, with what the program passes to them.
  const std::map<std::pair<std::string, int>, std::string> formatted = {
      {{"Common", 0}, "%d"},          {{"Common", 31}, "%s"},      {{"Common", 33}, "%s"},
      {{"Common", 40}, "%s"},         {{"Common", 41}, "%s"},      {{"Common", 42}, "%s"},
      {{"Common", 43}, "%s"},         {{"Common", 44}, "%s"},      {{"Common", 48}, "%s%s"},
      {{"Common", 59}, "%s"},         {{"Common", 61}, "%s"},      {{"Common", 80}, "%s%s"},
      {{"Common", 84}, "%s"},         {{"Child window", 8}, "%s"}, {{"Techniques Dialog", 1}, "%d"},
      {{"Print", 23}, "%d%d"},        {{"Print", 24}, "%d%d"},     {{"Scanner", 3}, "%d"},
      {{"Scanner", 4}, "%d"},         {{"Scanner", 5}, "%s"},      {{"Help Window", 3}, "%s"},
      {{"Help Window", 5}, "%s%s%s"},
  };
  const TLanguage english = Load(kFolder / "English.ini");
  // Runs over all positions in kSections, not only the formatted ones, so a stray conversion in a
  // plain caption is found too.
  for (const auto& [section, count] : kSections) {
    for (int position = 0; position < count; ++position) {
      // A position missing from the table must have no placeholder at all. A text that becomes
      // formatted needs its entry there: "Common" 48 must give exactly "%s%s", for example.
      const auto expected = formatted.find({section, position});
      EXPECT_EQ(Placeholders(english.GetText(section, position)),
                expected == formatted.end() ? "" : expected->second)
          << section << " #" << position;
    }
  }
  // Every other language has the same sections, positions and placeholders.
  for (const fs::path& path : LanguageFiles()) {
    SCOPED_TRACE(path.filename().string());
    const TLanguage other = Load(path);
    // Equal numbers of sections, together with finding each English one by name below, leave no
    // room for a section that English doesn't have. English itself is among the files and simply
    // matches.
    ASSERT_EQ(other.Sections.size(), english.Sections.size());
    for (size_t s = 0; s < english.Sections.size(); ++s) {
      const TLanguage::TSection& mine = english.Sections[s];
      // The position of a section may differ between files, so s serves for English only and the
      // other file gets its own index.
      const int index = other.IndexOfSection(mine.Name);
      ASSERT_GE(index, 0) << mine.Name;
      // Exact here, and an ASSERT, because the loop below uses the same p for both files. It
      // covers the positions beyond the counts in kSections as well.
      ASSERT_EQ(other.Sections[size_t(index)].Texts.size(), mine.Texts.size()) << mine.Name;
      // Order counts, not just number: the arguments are passed in a fixed order, so a translation
      // that turns "%d%s" into "%s%d" would format the wrong argument.
      for (size_t p = 0; p < mine.Texts.size(); ++p)
        EXPECT_EQ(Placeholders(other.GetText(index, int(p))), Placeholders(mine.Texts[p]))
            << mine.Name << " #" << p;
    }
  }
}

TEST(LanguageFiles, EnglishHoldsTheDesignedCaptions) {
  // A caption is addressed as the program does it, by section name and position, so a line lost or
  // added in the file shifts the ones after it and shows up as several wrong captions.
  struct TCaption {
    const char* Section;
    int Position;
    const char* Text;
  };
  // Positions left out, such as 5 and 19 of "Main Toolbar", aren't compared here; they only have
  // to be filled, which EverySectionHoldsEveryPosition checks. A single "&" marks the access key
  // of a menu item or button, and "&&" shows as one plain "&". File filters are pairs of
  // description and pattern split by "|", so their bars must stay in step.
  const TCaption captions[] = {
      {"Main Toolbar", 0, "Open image"},
      {"Main Toolbar", 1, "Save image as"},
      {"Main Toolbar", 2, "Print active image"},
      {"Main Toolbar", 3, "Print all images"},
      {"Main Toolbar", 4, "Zoom In"},
      {"Main Toolbar", 6, "Zoom Out"},
      {"Main Toolbar", 7, "Eyedropper"},
      {"Main Toolbar", 8, "Adjust window size"},
      {"Main Toolbar", 9, "Cut fragment"},
      {"Main Toolbar", 10, "Internal Area"},
      {"Main Toolbar", 11, "External Area"},
      {"Main Toolbar", 12, "Delete all areas"},
      {"Main Toolbar", 13, "Start processing"},
      {"Main Toolbar", 14, "Start"},
      {"Main Toolbar", 15, "Bring another window to front"},
      {"Main Toolbar", 16, "Close all images"},
      {"Main Toolbar", 17, "Image information"},
      {"Main Toolbar", 18, "Arrange images side by side"},
      {"Main Toolbar", 20, "Repeat the last processing"},
      {"Main Toolbar", 21, "Repeat"},
      {"Main Toolbar", 22, "Zoom the image to fit the window"},
      {"Main Toolbar", 23, "Create a new window"},
      {"Bottom Toolbar", 0, "Reference Black"},
      {"Bottom Toolbar", 1, "Reference White"},
      {"Bottom Toolbar", 2, "Reference Gray"},
      {"Bottom Toolbar", 3, "Image operation"},
      {"Bottom Toolbar", 4, "Correct image"},
      {"Bottom Toolbar", 5, "Correct layer"},
      {"Bottom Toolbar", 6, "Replace layer color"},
      {"Bottom Toolbar", 7, "Fill layer"},
      {"Bottom Toolbar", 8, "Transfer layer"},
      {"Bottom Toolbar", 9, "Filter"},
      {"Bottom Toolbar", 10, "Select regions"},
      {"Bottom Toolbar", 11, "Extract new color from image"},
      {"Bottom Toolbar", 12, "Range, %"},
      {"Bottom Toolbar", 13, "Passes"},
      {"Bottom Toolbar", 14, "Layer range, %"},
      {"Bottom Toolbar", 15, "From reference color"},
      {"Bottom Toolbar", 16, "color"},
      {"Bottom Toolbar", 17, "color && brightness"},
      {"Bottom Toolbar", 20, "Show/hide color correction parameters"},
      {"Bottom Toolbar", 21, "Gamma"},
      {"Bottom Toolbar", 22, "Autocorrection"},
      {"Bottom Toolbar", 23, "Auto"},
      {"Bottom Toolbar", 24, "Add"},
      {"Bottom Toolbar", 25, "Edit"},
      {"Bottom Toolbar", 26, "Delete"},
      {"Bottom Toolbar", 27, "Double click on the item to select it and close the panel"},
      {"Bottom Toolbar", 28, "Gammas"},
      {"Bottom Toolbar", 29, "Add"},
      {"Bottom Toolbar", 31, "Delete"},
      {"Main Dialogs", 0,
       "All formats (*.bmp;*.jpg;*.tif;*.png;*.pcx)|*.bmp;*.jpg;*.tif;*.png;*.pcx|Bitmaps (*.bmp)|*.bmp|"
       "JPEG (*.jpg)|*.jpg|TIFF (*.tif)|*.tif|PNG (*.png)|*.png|PCX (*.pcx)|*.pcx"},
      {"Main Dialogs", 1, "Collection (*.col)|*.col"},
      {"Main Dialogs", 2, "Open Collection"},
      {"Main Dialogs", 3, "Save Collection"},
      {"Main Menu", 8, "Open &collection..."},
      {"Main Menu", 9, "Save collection &as..."},
      {"Main Menu", 16, "R&otate (CW)"},
      {"Main Menu", 17, "&Convert to Grayscale"},
      {"Main Menu", 18, "&Panorama..."},
      {"Main Menu", 27, "1. Correction of grass color"},
      {"Main Menu", 28, "2. Color correction in a single color style"},
      {"Main Menu", 29, "3. The use of reference color for color and brightness correction"},
      {"Main Menu", 30, "4. Concentration on the main object"},
      {"Main Menu", 31, "5. The use of reference white for contrast expansion"},
      {"Main Menu", 32, "6. The use of reference white to remove background from incandescent lamps"},
      {"Main Menu", 33, "7. Brightness expansion and automatic color correction"},
      {"Main Menu", 34, "8. The use of reference color for brightness expansion (can of coffee)"},
      {"Main Menu", 35, "9. Layer filling and transfer"},
      {"Main Menu", 36, "10. Simultaneous printing of all images"},
      {"Main Menu", 37, "11. Combined use of image and layer correction"},
      {"Main Menu", 38, "12. The use of \"hatching\" at layer correction"},
      {"Main Menu", 39, "13. Panorama"},
      {"Main Menu", 40, "14. Repeated color correction"},
      {"Main Menu", 41, "15. Exercise: Find white color"},
      {"Main Menu", 42, "Play Example..."},
      {"Main Menu", 43, "Make Example..."},
      {"Main Menu", 54, "Translate Example..."},
      {"Child window", 0, "&Delete active region"},
      {"Child window", 1, "Delete &all regions"},
      {"Child window", 2, "Delete active a&rea"},
      {"Child window", 3, "D&elete all areas"},
      {"Child window", 4, "Zoom &In"},
      {"Child window", 5, "Zoom &Out"},
      {"Child window", 6, "&Copy image"},
      {"Child window", 7, "Cancel"},
      {"Color Dialog", 2, "Red"},
      {"Color Dialog", 3, "Green"},
      {"Color Dialog", 4, "Blue"},
      {"Color Dialog", 5, "Cyan"},
      {"Color Dialog", 6, "Magenta"},
      {"Color Dialog", 7, "Yellow"},
      {"Color Dialog", 8, "Brightness"},
      {"Color Dialog", 9, "Commentary"},
      {"Color Dialog", 10, "Make Gray"},
      {"Color Dialog", 11, "System Palette"},
      {"Color correction parameters", 0, "Color correction parameters"},
      {"Color correction parameters", 1, "Color correction level"},
      {"Color correction parameters", 2, "white hues"},
      {"Color correction parameters", 3, "black hues"},
      {"Color correction parameters", 4, "Increase Contrast"},
      {"Color correction parameters", 5, "Get"},
      {"Color correction parameters", 6, "white sheet"},
      {"Color correction parameters", 7, "black paint"},
      {"Color correction parameters", 8, "Photo"},
      {"Color correction parameters", 9, "Set parameters for photos"},
      {"Color correction parameters", 10, "none"},
      {"Color correction parameters", 11, "supersoft"},
      {"Color correction parameters", 12, "soft"},
      {"Color correction parameters", 13, "mean"},
      {"Color correction parameters", 14, "deep"},
      {"INPUT_OUTPUT", 11, "Display"},
      {"INPUT_OUTPUT", 13, "Quality"},
      {"INPUT_OUTPUT", 15, "Compression"},
      {"INPUT_OUTPUT", 16, "Uncompressed"},
      {"Image Resolution", 2, "New Resolution, dpi"},
      {"Image Resolution", 3, "Display"},
      {"Image Resolution", 4, "Printer"},
      {"Image Resolution", 5, "User-Defined"},
      {"Image Resolution", 6, "Horizontal"},
      {"Image Resolution", 7, "Vertical"},
      {"Image Size", 1, "Current Image Information"},
      {"Image Size", 2, "New Image Information"},
      {"Image Size", 3, "Units"},
      {"Image Size", 4, "Proportions"},
      {"Options", 1, "Promt to save processed images before closing"},
      {"Options", 2, "Save collection under current name when closing the application"},
      {"Options", 3, "Adjust window size after zooming"},
      {"Options", 4, "Display the Techniques dialog box at startup"},
      {"Options", 5, "Show JPEG Options"},
      {"Options", 6, "Show TIFF Options"},
      {"Options", 7, "Show PNG Options"},
      {"Options", 8, "Delay time of the progress dialog box appearance, sec"},
      {"Background Box", 0,
       "Image has a great background. It is recommended to do special color correction."},
      {"Background Box", 1, "Coefficient of background suppression"},
      {"Background Box", 2, "Special color correction"},
      {"Background Box", 3, "Usual color correction"},
      {"Panorama", 0, "Panorama"},
      {"Panorama", 1, "Zoom In"},
      {"Panorama", 2, "Zoom Out"},
      {"Panorama", 3, "Set image scale to 1:1"},
      {"Panorama", 4, "Hand tool: move and frame one image"},
      {"Panorama", 5, "Frame one image"},
      {"Panorama", 6, "Frame all images"},
      {"Play Example Dialog", 0, "Play Example"},
      {"Play Example Dialog", 3, "Keys during playing"},
      {"Play Example Dialog", 4, "Esc - stop show"},
      {"Play Example Dialog", 5, "Page Up - increase Speed"},
      {"Play Example Dialog", 6, "Page Down - reduce Speed"},
      {"Play Example Dialog", 7, "Play cyclically all examples until Esc is pressed"},
      {"Play Example Dialog", 8, "Open examples"},
      {"Play Example Dialog", 9, "Play One"},
      {"Play Example Dialog", 10, "Play All"},
      {"Play Example Dialog", 11, "Close"},
      {"Print", 0, "Print"},
      {"Print", 1, "Current Printer"},
      {"Print", 4, "Position and Size"},
      {"Print", 7, "Center Horizontally"},
      {"Print", 8, "Center Vertically"},
      {"Print", 9, "Keep Aspect Ratio"},
      {"Print", 10, "Fit To Page"},
      {"Print", 11, "Print 1 to 1"},
      {"Print", 12, "Title"},
      {"Print", 13, "Font"},
      {"Print", 15, "Copies"},
      {"Print", 16, "Active Image"},
      {"Print", 17, "Delete"},
      {"Print", 18, "Delete active image"},
      {"Print", 20, "Clear"},
      {"Print", 21, "Clear active page"},
      {"Print", 22, "Printer setup"},
      {"Abort Printing", 1, "Printing"},
      {"Common", 63, "Help"},
      {"Common", 64, "Cancel"},
      {"Common", 65, "&Yes"},
      {"Common", 66, "&No"},
      {"Common", 67, "N&ext"},
      {"Common", 68, "Start"},
      {"Common", 69, "Width"},
      {"Common", 70, "Height"},
      {"Common", 71, "Resolution"},
      {"Common", 72, "pixels"},
      {"Common", 73, "inches"},
      {"Common", 74, "cm"},
      {"Common", 75, "mm"},
      {"Techniques Dialog", 0, "Technique"},
      {"Techniques Dialog", 17, "Techniques of color correction"},
      {"Techniques Dialog", 18, "&Display this screen again"},
      {"Techniques Dialog", 19, "You can view any technique from the Examples menu."},
  };
  const TLanguage english = Load(kFolder / "English.ini");
  // Texts are compared character for character, including "&", dots and blanks, so a caption has
  // to be changed here and in English.ini together. EXPECT goes on after a mismatch, and one run
  // lists all the captions that differ.
  for (const TCaption& caption : captions)
    EXPECT_EQ(english.GetText(caption.Section, caption.Position), caption.Text)
        << caption.Section << " #" << caption.Position;
  // The caption suffix during playback keeps its leading blank through its quotes.
  EXPECT_EQ(english.GetText("Common", 40).substr(0, 3), " - ");
}

}  // namespace
