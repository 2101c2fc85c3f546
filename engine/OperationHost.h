// What the correction engine needs from whoever runs it: message boxes,
// questions, the busy state with its progress dialog, the cursor and the
// document windows. The main window answers with its boxes and windows, the
// command-line tool with its flags, the tests with scripted answers.
//
// Every text is named by its position in the language section "Common"; the
// host fetches and shows it. All calls come from the thread that called the
// engine.
#pragma once

#include <memory>
#include <string>

#include "core/DIBImage.h"
#include "core/Document.h"
#include "core/SettingsRecords.h"
#include "core/TextPositions.h"
#include "engine/ProgressHost.h"

struct TCorrectionReport;

// The answer of the background dialog.
enum class TBackgroundChoice { Special, Usual, Cancel };

class TOperationHost : public TProgressHost {
 public:
  virtual ~TOperationHost() = default;

  // Message boxes: error (caption Common #35), information (#36) and warning
  // (#37) with the text Common #`text`.
  virtual void ShowError(TCommonText text) = 0;
  virtual void ShowInformation(TCommonText text) = 0;
  virtual void ShowWarning(TCommonText text) = 0;
  // The yes/no warning (caption Common #37, exclamation icon); true for Yes.
  virtual bool AskWarningYesNo(TCommonText text) = 0;
  // The modal background dialog. Its coefficient edit shows
  // `config`'s background suppression coefficient and stores every change
  // there at once (0.01..9.99).
  virtual TBackgroundChoice AskBackground(TConfigRecord& config) = 0;

  // The busy state of the main window (the player and recorder do nothing
  // while it is set). While one of the boxes above is on the screen the host
  // clears it, and sets it again when the box is answered.
  virtual void SetBusy(bool busy) = 0;
  // Disables the main window and the parameters window and prepares the
  // progress dialog with the caption Common #`caption`; sets the busy state.
  // It may be called again before EndBusy to start the next stage.
  virtual void BeginBusy(TCommonText caption, bool cancellable) = 0;
  // EndBusy and ProgressStep: TProgressHost.
  // False for a host that shows no progress and never cancels (the command
  // line): the pixel routines then run without a progress function, which
  // lets a routine in place skip the row-by-row hand-over that Cancel needs.
  virtual bool ShowsProgress() const { return true; }

  // The application-starting cursor, and back to the cursor from before.
  virtual void ShowStartingCursor() {}
  virtual void RestoreCursor() {}

  // Opens the picture in a new untitled document window, which owns it from
  // now on. Returns the document that window shows (nullptr when none could
  // be made; the picture is then gone).
  virtual TDocument* OpenInNewWindow(std::unique_ptr<TDIBImage> picture) = 0;
  // The next untitled document name (Common #0 with the main window's
  // counter, which moves on).
  virtual std::string NextUntitledName() = 0;
  // The document's picture was changed in place: repaint it.
  virtual void DocumentChanged(TDocument& document) = 0;
  // The document's picture was replaced (new size, new name, no marks).
  virtual void DocumentReplaced(TDocument& document) = 0;
  // The settings' gamma was set back to 1.0: show 1.00 in the gamma edit.
  virtual void GammaReset() {}
  // A run of "Correct image" or "Correct layer" ended with its result in
  // `result` (the document itself or the one of the new window).
  virtual void CorrectionReported(TDocument& /*result*/, const TCorrectionReport& /*report*/) {}
  // Undo or Redo changed the document's picture: show it.
  virtual void HistoryMoved(TDocument& /*document*/) {}
};

// Opens a picture made from `source` in a new window; the new document
// takes the source's metadata, as a saved copy of the source would carry it.
inline TDocument* OpenResultInNewWindow(TOperationHost& host, const TDocument& source,
                                        std::unique_ptr<TDIBImage> picture) {
  TDocument* result = host.OpenInNewWindow(std::move(picture));
  if (result) result->Metadata = source.Metadata;
  return result;
}
