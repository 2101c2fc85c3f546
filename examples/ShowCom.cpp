/*
 * Reads, writes and edits an example script: a list of commands with a header, note languages and
 * an initial state. Loading runs from Load through LoadFromStream to ReadItem, saving from
 * SaveToFile through SaveToStream to WriteItem, and both sides handle the parts in the same order.
 * The items of a note line up with Languages by position, which the loader, NewNote and the
 * language methods maintain. Fail records why a load or save failed, and ShowErrorText turns that
 * into a message.
 */
#include "examples/ShowCom.h"

#include <algorithm>
#include <cstring>

#include "imaging/AtomicFile.h"
#include "imaging/ImportExport.h"
#include "localization/TextFormat.h"
#include "platform/TextCase.h"

namespace {

// Without a terminating zero, so sizeof is exactly the number of bytes in the file and the
// comparison has to be memcmp.
constexpr char kSignature[6] = {'T', 'N', 'S', 'H', 'O', 'W'};
constexpr size_t kTitleBytes = sizeof(TShowHeader::Title);

// Kind byte and the three unused bytes after it.
bool WriteKind(TStream& stream, TShowCmdKind kind) {
  const uint8_t bytes[4] = {kind, 0, 0, 0};
  return stream.WriteExact(bytes, sizeof bytes);
}

// More bytes than the buffer holds are refused. ReadItem passes 3, because it has already taken
// the kind byte of the four.
bool SkipUnused(TStream& stream, size_t bytes) {
  uint8_t ignored[4];
  return bytes <= sizeof ignored && stream.ReadExact(ignored, bytes);
}

}  // namespace

std::string ShowTitle(const TShowHeader& header) {
  // A title that fills all 71 bytes has no zero byte; memchr then returns null and the whole array
  // is the title.
  const char* end = static_cast<const char*>(std::memchr(header.Title, 0, kTitleBytes));
  return std::string(header.Title, end ? size_t(end - header.Title) : kTitleBytes);
}

void SetShowTitle(TShowHeader& header, const std::string& title) {
  // Clearing first removes the rest of a longer old title and leaves the last byte zero: of 100
  // bytes, 70 are copied.
  std::memset(header.Title, 0, kTitleBytes);
  std::memcpy(header.Title, title.data(), std::min(title.size(), kTitleBytes - 1));
}

// Splits at the last separator of either kind. With FolderOf it divides a path without loss:
// "demo/a.shw" gives "demo/" and "a.shw", and a path without a separator is all name.
std::string BareFileName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// --- Notes -------------------------------------------------------------------

void TNoteList::AssignFrom(const TNoteList& source) {
  // The source must be another list, since its items are copied only after this one is emptied.
  Clear();
  for (int i = 0; i < source.Count(); ++i) Add(std::make_unique<TNoteItem>(*source[i]));
}

std::unique_ptr<TNoteItem> TNoteList::ReadItem(TStream& stream) {
  auto item = std::make_unique<TNoteItem>();
  if (!stream.ReadInt32(item->Time) || !ReadString(stream, item->Text)) return nullptr;
  return item;
}

std::unique_ptr<TShowCmd> TShowCmdNote::Clone() const {
  auto copy = std::make_unique<TShowCmdNote>();
  copy->Notes.AssignFrom(Notes);
  return copy;
}

// --- The list ----------------------------------------------------------------

void TShowList::Clear() {
  TMyList::Clear();
  InitialState.clear();
  Header = TShowHeader{};
  Languages.clear();
}

// Copies FileName because Load and SaveToFile empty it after a failure while the message still
// needs it. The result is false so that a caller can record the error and return in one statement.
bool TShowList::Fail(TShowError error) {
  error_ = error;
  errorFileName_ = FileName;
  return false;
}

bool TShowList::Load(const std::string& path, bool headerOnly) {
  // Set before reading: ReadItem takes the folder for open-file commands from it, and Fail copies
  // it.
  FileName = path;
  HeaderOnly = headerOnly;
  bool loaded = false;
  {
    TFileStream stream(path);
    // A file that cannot be opened has no signature to show either.
    loaded = stream.IsOpen() ? LoadFromStream(stream) : (Clear(), Fail(seNotExample));
  }
  // Reset so that a later direct call of LoadFromStream reads the commands too.
  HeaderOnly = false;
  if (!loaded) FileName.clear();
  return loaded;
}

bool TShowList::LoadFromFile(const std::string& path) { return Load(path, false); }
bool TShowList::LoadHeaderFromFile(const std::string& path) { return Load(path, true); }

bool TShowList::LoadFromStream(TStream& stream) {
  // The old content goes first, so it is lost even when the stream proves to be no example.
  Clear();
  error_ = seNone;
  char signature[sizeof kSignature];
  if (!stream.ReadExact(signature, sizeof signature) || std::memcmp(signature, kSignature, sizeof kSignature))
    return Fail(seNotExample);
  TShowHeader header;
  if (!stream.ReadExact(&header, sizeof header)) return Fail(seDamaged);
  if (header.Version != kShowVersion) return Fail(seVersion);
  Header = header;
  int32_t languages = 0;
  // Each string needs at least its 4-byte length, so 1000 languages need 4000 more bytes. A
  // damaged count is refused here, before the loop.
  bool read = stream.ReadInt32(languages) && languages >= 0 && stream.CanHold(uint64_t(languages) * 4);
  for (int32_t i = 0; read && i < languages; ++i) {
    std::string name;
    read = ReadString(stream, name);
    Languages.push_back(std::move(name));
  }
  if (read && HeaderOnly) return true;
  int32_t size = 0;
  read = read && stream.ReadInt32(size);
  if (read && size > 0) {
    // Checked before the resize, so that a damaged size does not cause a huge allocation.
    read = stream.CanHold(uint64_t(size));
    if (read) {
      InitialState.resize(size_t(size));
      read = stream.ReadExact(InitialState.data(), InitialState.size());
    }
  }
  // The commands: the base reads the count and every command, and empties
  // the list when one of them cannot be read.
  if (!read || !TMyList::LoadFromStream(stream)) {
    // The header, some languages and part of the initial state may already be filled in; a damaged
    // file leaves none of them.
    Clear();
    return Fail(seDamaged);
  }
  return true;
}

bool TShowList::SaveToStream(TStream& stream) {
  error_ = seNone;
  // A new header has version 0, which LoadFromStream would reject, so the version is set at every
  // save.
  Header.Version = kShowVersion;
  bool written = stream.WriteExact(kSignature, sizeof kSignature) &&
                 stream.WriteExact(&Header, sizeof Header) && stream.WriteInt32(int32_t(Languages.size()));
  // Once a write has failed, the chain of conditions skips all later ones.
  for (const std::string& name : Languages) written = written && WriteString(stream, name);
  written = written && stream.WriteInt32(int32_t(InitialState.size())) &&
            (InitialState.empty() || stream.WriteExact(InitialState.data(), InitialState.size())) &&
            TMyList::SaveToStream(stream);
  return written || Fail(seWrite);
}

bool TShowList::SaveToFile(const std::string& path) {
  FileName = path;
  // The whole script is built in memory first, so a failure in SaveToStream never reaches the file
  // at the path.
  TMemoryStream bytes;
  bool saved = SaveToStream(bytes);
  if (saved) {
    const auto& data = bytes.Bytes();
    saved = imaging::WriteFileAtomically(path, data.data(), data.size()) == ipOk;
    if (!saved) Fail(seWrite);
  }
  if (!saved) FileName.clear();
  return saved;
}

std::unique_ptr<TShowCmd> TShowList::ReadItem(TStream& stream) {
  uint8_t kind = 0;
  if (!stream.ReadExact(&kind, 1)) return nullptr;
  switch (kind) {
    case ckMouse: {
      TShowMouse record;
      // The kind byte is already consumed, so the other 39 of the 40 bytes go in from offset 1.
      // Kind keeps its default, ckMouse.
      if (!stream.ReadExact(reinterpret_cast<uint8_t*>(&record) + 1, sizeof record - 1)) return nullptr;
      return std::make_unique<TShowCmdMouse>(record);
    }
    case ckNote: {
      auto note = std::make_unique<TShowCmdNote>();
      // The adjustment below relies on Languages having been read before the commands. With two
      // languages, a note stored with three items keeps the first two, and one stored with a
      // single item gets an empty second.
      if (!note->Notes.LoadFromStream(stream)) return nullptr;
      // One item per language, whatever the file held.
      note->Notes.DeleteFrom(int(Languages.size()));
      while (note->Notes.Count() < int(Languages.size())) note->Notes.Add(std::make_unique<TNoteItem>());
      return note;
    }
    case ckDelay: {
      auto delay = std::make_unique<TShowCmdDelay>();
      if (!SkipUnused(stream, 3) || !stream.ReadInt32(delay->Delay)) return nullptr;
      return delay;
    }
    case ckOpenFile: {
      // In an example loaded from "demo/a.shw", the stored name "b.png" becomes "demo/b.png".
      // BareFileName also strips any folder that a file should contain.
      std::string name;
      if (!SkipUnused(stream, 3) || !ReadString(stream, name)) return nullptr;
      // Only a bare name is ever stored: the image lies beside the example.
      return std::make_unique<TShowCmdOpenFile>(FolderOf(FileName) + BareFileName(name));
    }
    default:
      // Its layout is unknown, so nothing after it could be read right.
      return nullptr;
  }
}

bool TShowList::WriteItem(TStream& stream, const TShowCmd& item) {
  switch (item.Kind()) {
    case ckMouse: {
      // Works on a copy, because the command is const. Zeroing the unused bytes keeps leftovers
      // from a loaded record out of the new file.
      TShowMouse record = static_cast<const TShowCmdMouse&>(item).Record;
      record.Kind = ckMouse;
      record.unused3 = 0;
      std::memset(record.unused38, 0, sizeof record.unused38);
      return stream.WriteExact(&record, sizeof record);
    }
    case ckNote: {
      const TNoteList& notes = static_cast<const TShowCmdNote&>(item).Notes;
      // WriteKind does not fit here: the item count of a note follows its kind byte directly,
      // without the three unused bytes.
      const uint8_t kind = ckNote;
      bool written = stream.WriteExact(&kind, 1) && stream.WriteInt32(int32_t(notes.Count()));
      for (int i = 0; written && i < notes.Count(); ++i)
        written = stream.WriteInt32(notes[i]->Time) && WriteString(stream, notes[i]->Text);
      return written;
    }
    case ckDelay:
      return WriteKind(stream, ckDelay) && stream.WriteInt32(static_cast<const TShowCmdDelay&>(item).Delay);
    case ckOpenFile:
      return WriteKind(stream, ckOpenFile) &&
             WriteString(stream, BareFileName(static_cast<const TShowCmdOpenFile&>(item).FileName));
  }
  return false;
}

void TShowList::Assign(const TShowList& source) {
  // Clear would otherwise destroy the source before it is copied.
  if (&source == this) return;
  Clear();
  InitialState = source.InitialState;
  Header = source.Header;
  Languages = source.Languages;
  for (int i = 0; i < source.Count(); ++i) Add(source[i]->Clone());
  languageIndex_ = 0;
}

// --- Commands ----------------------------------------------------------------

const TShowMouse* TShowList::AsMouse(const TShowCmd* command) {
  return command && command->Kind() == ckMouse ? &static_cast<const TShowCmdMouse*>(command)->Record
                                               : nullptr;
}

TShowCmdNote* TShowList::AsNote(TShowCmd* command) {
  // The kind decides the class, so checking it first is what makes the static_cast valid. Null
  // gives null.
  return command && command->Kind() == ckNote ? static_cast<TShowCmdNote*>(command) : nullptr;
}

const TShowCmdNote* TShowList::AsNote(const TShowCmd* command) {
  return command && command->Kind() == ckNote ? static_cast<const TShowCmdNote*>(command) : nullptr;
}

int TShowList::AddMouse(const TShowMouse& record) { return Add(std::make_unique<TShowCmdMouse>(record)); }

int TShowList::AddDelay(int32_t delay) { return Add(std::make_unique<TShowCmdDelay>(delay)); }

int TShowList::InsertDelay(int32_t delay, int index) {
  // With three commands, -1 becomes 0 and 9 becomes 3, which appends. The caller gets back the
  // position really used.
  index = std::clamp(index, 0, Count());
  Insert(index, std::make_unique<TShowCmdDelay>(delay));
  return index;
}

std::unique_ptr<TShowCmdNote> TShowList::NewNote() const {
  auto note = std::make_unique<TShowCmdNote>();
  for (size_t i = 0; i < Languages.size(); ++i) note->Notes.Add(std::make_unique<TNoteItem>());
  return note;
}

int TShowList::InsertNote(const std::string& text, int32_t time, int index) {
  const int language = GetLanguageIndex();
  // Without a valid language there is no item to hold the text, so this is checked before the note
  // is built.
  if (language < 0) return -1;
  auto note = NewNote();
  *note->Notes[language] = TNoteItem{time, text};
  index = std::clamp(index, 0, Count());
  Insert(index, std::move(note));
  return index;
}

int TShowList::AddOpenFile(const std::string& path) { return Add(std::make_unique<TShowCmdOpenFile>(path)); }

void TShowList::GetNote(const TShowCmd* command, int32_t& time, std::string& text) const {
  time = 0;
  text.clear();
  const TShowCmdNote* note = AsNote(command);
  const int language = GetLanguageIndex();
  if (!note || language < 0 || language >= note->Notes.Count()) return;
  time = note->Notes[language]->Time;
  text = note->Notes[language]->Text;
}

void TShowList::SetNote(TShowCmd* command, int32_t time, const std::string& text) {
  TShowCmdNote* note = AsNote(command);
  const int language = GetLanguageIndex();
  if (!note || language < 0 || language >= note->Notes.Count()) return;
  *note->Notes[language] = TNoteItem{time, text};
}

void TShowList::AddLanguage(const std::string& name) {
  for (const std::string& known : Languages)
    if (SameTextIgnoringCase(known, name)) return;
  // The name goes to the end of Languages and an empty item to the end of each note, which keeps
  // the two aligned.
  Languages.push_back(name);
  for (int i = 0; i < Count(); ++i)
    if (TShowCmdNote* note = AsNote((*this)[i])) note->Notes.Add(std::make_unique<TNoteItem>());
}

void TShowList::RenameLanguage(int index, const std::string& name) {
  if (ValidLanguage(index)) Languages[size_t(index)] = name;
}

// Removes the same position from Languages and from each note. The current index is not adjusted:
// with two languages and index 1, deleting either one makes GetLanguageIndex return -1 until the
// index is set again or a language is added.
void TShowList::DeleteLanguage(int index) {
  if (!ValidLanguage(index)) return;
  Languages.erase(Languages.begin() + index);
  for (int i = 0; i < Count(); ++i)
    if (TShowCmdNote* note = AsNote((*this)[i])) note->Notes.Delete(index);
}

std::string ShowErrorText(const TTextSource& texts, const TShowList& list) {
  // The other error values are text positions and can be cast directly; seNone stands for no
  // message and must not be looked up.
  if (list.LastError() == seNone) return {};
  return FormatText(SectionText(texts, TCommonText(list.LastError())), {list.ErrorFileName()});
}
