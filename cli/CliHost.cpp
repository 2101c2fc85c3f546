/*
 * Answers the engine's questions from two values fixed at construction, so a run does not wait for
 * input; question and answer are both printed, and spoke_ stays set afterwards.
 */
#include "cli/CliHost.h"

#include "cli/CliMessages.h"

// Error, information and warning boxes all become a line on standard error.
void TCliHost::Say(TCommonText text) {
  spoke_ = true;
  PrintText(text);
}

bool TCliHost::AskWarningYesNo(TCommonText text) {
  Say(text);
  PrintMessage(warningsYes_ ? "answered yes (--warnings yes)" : "answered no (--warnings no)");
  return warningsYes_;
}

TBackgroundChoice TCliHost::AskBackground(TConfigRecord&) {
  spoke_ = true;
  PrintText(bbMessage);
  PrintMessage(background_ == TBackgroundChoice::Special ? "answered special (--background special)"
               : background_ == TBackgroundChoice::Usual ? "answered usual (--background usual)"
                                                         : "answered cancel (--background cancel)");
  return background_;
}

// A second call frees the picture kept before. The returned document belongs to this host and dies
// with it.
TDocument* TCliHost::OpenInNewWindow(std::unique_ptr<TDIBImage> picture) {
  result_.Image = std::move(picture);
  return &result_;
}
