// An example script: mouse actions on named parts of the user interface,
// pauses, narration notes in one or more languages and image-file openings,
// with the program state of the recording (the initial state) and a header
// that describes the recording screen. The same bytes are the ".shw" file:
//
//   "TNSHOW"            6 bytes, no length
//   TShowHeader         92 bytes, version 5
//   int32 N, N strings  the note languages
//   int32 S, S bytes    the initial state
//   int32 C, C commands mouse: the 40-byte record; note: kind byte, int32 M,
//                       M x {int32 ms, string}; delay: kind, 3 unused,
//                       int32 ms; open file: kind, 3 unused, the bare name
//
// Integers are little-endian; a string is an int32 byte length and the
// bytes. Readers and writers return a code; the caller shows the message.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/MyLists.h"
#include "core/TextPositions.h"
#include "core/TextSource.h"
#include "examples/ShowNames.h"

enum TShowCmdKind : uint8_t { ckMouse = 0, ckNote = 1, ckDelay = 2, ckOpenFile = 3 };

#pragma pack(push, 1)

// The mouse command as stored.
struct TShowMouse {
  uint8_t Kind = ckMouse;
  uint8_t Event = meMouseMove;  // TMouseEventCode
  uint8_t Target = snNone;      // TShowTarget
  uint8_t unused3 = 0;
  int32_t X = 0;  // relative to the target
  int32_t Y = 0;
  int32_t DocumentNumber = -1;  // the active document window at recording, -1 for none
  uint8_t ScaleX = 0;           // 1: X follows the horizontal layout reference
  uint8_t ScaleY = 0;           // 1: Y follows the vertical layout reference
  uint8_t TargetData[20] = {};  // the panorama window's own
  uint8_t unused38[2] = {};
};

struct TShowHeader {
  int32_t Version = 0;
  int32_t ScreenWidth = 0;
  int32_t ScreenHeight = 0;
  int32_t HorizontalReference = 0;  // left of tbInformation within its tool bar
  int32_t VerticalReference = 0;    // height of the bottom panel
  uint8_t WindowState = 0;          // 0 normal, 1 minimized, 2 maximized
  char Title[71] = {};              // zero-terminated; the program writes it empty
};

#pragma pack(pop)

static_assert(sizeof(TShowMouse) == 40);
static_assert(offsetof(TShowMouse, X) == 4);
static_assert(offsetof(TShowMouse, DocumentNumber) == 12);
static_assert(offsetof(TShowMouse, ScaleX) == 16);
static_assert(offsetof(TShowMouse, TargetData) == 18);
static_assert(sizeof(TShowHeader) == 92);
static_assert(offsetof(TShowHeader, WindowState) == 20);

inline constexpr int32_t kShowVersion = 5;

// The title of a header: up to its first zero byte.
std::string ShowTitle(const TShowHeader& header);
// Stores at most 70 bytes of `title`, zero-filled.
void SetShowTitle(TShowHeader& header, const std::string& title);

// One command of the script.
class TShowCmd {
 public:
  explicit TShowCmd(TShowCmdKind kind) : kind_(kind) {}
  virtual ~TShowCmd() = default;
  TShowCmdKind Kind() const { return kind_; }
  virtual std::unique_ptr<TShowCmd> Clone() const = 0;

 private:
  TShowCmdKind kind_;
};

class TShowCmdMouse : public TShowCmd {
 public:
  explicit TShowCmdMouse(const TShowMouse& record = {}) : TShowCmd(ckMouse), Record(record) {
    Record.Kind = ckMouse;
  }
  std::unique_ptr<TShowCmd> Clone() const override { return std::make_unique<TShowCmdMouse>(*this); }
  TShowMouse Record;
};

// One language's part of a note: the display time and the text.
struct TNoteItem {
  int32_t Time = 0;  // ms
  std::string Text;
  bool operator==(const TNoteItem&) const = default;
};

// The items of a note, one per note language in the order of the languages.
class TNoteList : public TMyList<TNoteItem> {
 public:
  void AssignFrom(const TNoteList& source);

 protected:
  // Read through the list base; the script writes the items itself.
  std::unique_ptr<TNoteItem> ReadItem(TStream& stream) override;
  uint64_t MinItemBytes() const override { return 8; }
};

class TShowCmdNote : public TShowCmd {
 public:
  TShowCmdNote() : TShowCmd(ckNote) {}
  std::unique_ptr<TShowCmd> Clone() const override;
  TNoteList Notes;
};

class TShowCmdDelay : public TShowCmd {
 public:
  explicit TShowCmdDelay(int32_t delay = 0) : TShowCmd(ckDelay), Delay(delay) {}
  std::unique_ptr<TShowCmd> Clone() const override { return std::make_unique<TShowCmdDelay>(*this); }
  int32_t Delay;  // ms
};

class TShowCmdOpenFile : public TShowCmd {
 public:
  explicit TShowCmdOpenFile(std::string fileName = {})
      : TShowCmd(ckOpenFile), FileName(std::move(fileName)) {}
  std::unique_ptr<TShowCmd> Clone() const override { return std::make_unique<TShowCmdOpenFile>(*this); }
  std::string FileName;  // full path in memory, the bare name in the file
};

// Why the last load or save failed: the position of its message in the
// language section "Common" (the file name fills its "%s").
enum TShowError : int {
  seNone = 0,
  seNotExample = ctNotAnExample,  // the signature is not "TNSHOW"
  seVersion = ctExampleVersion,   // a version other than 5
  seDamaged = ctExampleDamaged,   // the header, the initial state or a command cannot be read
  seWrite = ctExampleWriteError,  // the file cannot be written
};

class TShowList : public TMyList<TShowCmd> {
 public:
  std::vector<std::string> Languages;  // the note languages, in the order of the note items
  bool HeaderOnly = false;             // a load stops after the language names
  std::string FileName;                // the file last loaded or saved; empty after a failure
  std::vector<uint8_t> InitialState;   // configuration block, collection, gamma list
  TShowHeader Header;

  // Commands, initial state, header and languages go; FileName and the
  // language index stay.
  void Clear();

  bool LoadFromFile(const std::string& path);
  bool LoadHeaderFromFile(const std::string& path);
  // The file is replaced only by a complete new one.
  bool SaveToFile(const std::string& path);
  // Any failure leaves the list empty (a header-only load: what it read
  // before the commands); the reason is LastError().
  bool LoadFromStream(TStream& stream) override;
  bool SaveToStream(TStream& stream) override;
  TShowError LastError() const { return error_; }
  // The file the last failure was about.
  const std::string& ErrorFileName() const { return errorFileName_; }

  // A deep copy of everything but the file name; the language index becomes 0.
  void Assign(const TShowList& source);

  int AddMouse(const TShowMouse& record);
  int AddDelay(int32_t delay);
  int InsertDelay(int32_t delay, int index);
  // A note with one item per language, (time, text) in the current one;
  // -1 and nothing inserted without a valid language.
  int InsertNote(const std::string& text, int32_t time, int index);
  int AddOpenFile(const std::string& path);

  // The current language's item; time 0 and no text when the language is
  // not valid or the command is not a note.
  void GetNote(const TShowCmd* command, int32_t& time, std::string& text) const;
  void SetNote(TShowCmd* command, int32_t time, const std::string& text);

  // Ignored when the name exists already (letter case ignored); otherwise
  // every note gets an empty item for it.
  void AddLanguage(const std::string& name);
  void RenameLanguage(int index, const std::string& name);
  void DeleteLanguage(int index);
  void SetLanguageIndex(int index) { languageIndex_ = ValidLanguage(index) ? index : 0; }
  int GetLanguageIndex() const { return ValidLanguage(languageIndex_) ? languageIndex_ : -1; }
  bool HasSeveralLanguages() const { return Languages.size() >= 2; }
  void GetLanguages(std::vector<std::string>& dest) const { dest = Languages; }

  // The command as a mouse, note, delay or open-file command, or nullptr.
  static const TShowMouse* AsMouse(const TShowCmd* command);
  static TShowCmdNote* AsNote(TShowCmd* command);
  static const TShowCmdNote* AsNote(const TShowCmd* command);

 protected:
  std::unique_ptr<TShowCmd> ReadItem(TStream& stream) override;
  bool WriteItem(TStream& stream, const TShowCmd& item) override;
  // The shortest command is a note without items: kind byte and count.
  uint64_t MinItemBytes() const override { return 5; }

 private:
  bool Load(const std::string& path, bool headerOnly);
  bool Fail(TShowError error);
  bool ValidLanguage(int index) const { return index >= 0 && index < int(Languages.size()); }
  std::unique_ptr<TShowCmdNote> NewNote() const;

  int languageIndex_ = 0;
  TShowError error_ = seNone;
  std::string errorFileName_;
};

// The message of the list's last failure, or an empty text.
std::string ShowErrorText(const TTextSource& texts, const TShowList& list);

// The name part of a path (after the last '/' or '\').
std::string BareFileName(const std::string& path);
// The folder part of a path with its trailing separator, or empty.
std::string FolderOf(const std::string& path);
