// Send image to of the File menu: the saved file of the active document
// window goes to the user's mail program as an attachment.
#pragma once

#include "core/TextSource.h"
#include "platform/MailClient.h"

class TBusyController;
class TDocumentWindows;
class TMessageBoxes;

class TMailCommands {
 public:
  TMailCommands(const TTextSource& texts, const TMessageBoxes& boxes, TBusyController& busy,
                TDocumentWindows& windows);

  // Without a mail program, Common #52; a picture that differs from its file
  // (or has none), Common #78; otherwise the file is sent, and a failure
  // (the user's cancel in the mail program included) shows Common #53.
  void SendImageTo();

 private:
  const TTextSource& texts_;
  const TMessageBoxes& boxes_;
  TBusyController& busy_;
  TDocumentWindows& windows_;
  platform::TMailClient mail_;
};
