#include "shell/PanoramaCommand.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <filesystem>
#include <memory>
#include <vector>

#include "document/MDIChild.h"
#include "localization/LanguageText.h"
#include "panorama/BuildPanorama.h"
#include "panorama/PanoramaForm.h"
#include "shell/DocumentWindows.h"
#include "shell/MessageBoxes.h"
#include "shell/OverrideCursor.h"

namespace {

// The document windows, the active one first and the others in the order
// they lie on top of each other, as the window list of the area has them.
std::vector<TfrmMDIChild*> WindowsInOrder(const TDocumentWindows& windows) {
  std::vector<TfrmMDIChild*> order;
  const QList<QMdiSubWindow*> stack = windows.Area().subWindowList(QMdiArea::StackingOrder);
  if (TfrmMDIChild* active = windows.Active()) order.push_back(active);
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (auto* child = qobject_cast<TfrmMDIChild*>((*it)->widget()); child && child != windows.Active())
      order.push_back(child);
  return order;
}

// The metadata of the window whose picture lies on top of the panorama (the
// first included one of the stack); the panorama takes it.
TPictureMetadata MetadataOfTopPicture(const TPanoramaData& data, const TDocumentWindows& windows) {
  for (const TImagePanoramaData& image : data.Images) {
    if (!image.Included) continue;
    for (TfrmMDIChild* child : WindowsInOrder(windows))
      if (child->Document().Image.get() == image.Picture) return child->Document().Metadata;
    break;
  }
  return {};
}

}  // namespace

TPanoramaCommand::TPanoramaCommand(TDocumentWindows& windows, const TTextSource& texts,
                                   const TMessageBoxes& boxes, std::function<void()> showHelp,
                                   QWidget& mainWindow)
    : RunDialog([](TPanoramaForm& form) { return form.exec(); }),
      windows_(windows),
      texts_(texts),
      boxes_(boxes),
      showHelp_(std::move(showHelp)),
      mainWindow_(mainWindow) {}

TPanoramaForm* TPanoramaCommand::OpenForm() const { return form_.data(); }

void TPanoramaCommand::mnPanoramaClick() {
  if (form_) return;
  std::vector<TPanoramaSource> sources;
  for (TfrmMDIChild* child : WindowsInOrder(windows_)) {
    const TDocument& document = child->Document();
    if (document.Image && !document.Image->IsEmpty())
      sources.push_back({std::filesystem::path(document.FileName).filename().string(), document.Image.get()});
  }
  if (sources.empty()) return;

  auto form = std::make_unique<TPanoramaForm>(texts_, &mainWindow_);
  form_ = form.get();
  QObject::connect(form.get(), &TPanoramaForm::HelpRequested, form.get(), [this] {
    if (showHelp_) showHelp_();
  });
  form->SetImages(sources);
  const int answer = RunDialog(*form);
  std::unique_ptr<TDIBImage> result;
  int code = pbEmpty;
  TPictureMetadata metadata;
  if (answer == QDialog::Accepted) {
    metadata = MetadataOfTopPicture(form->Data(), windows_);
    TOverrideCursor hourglass(kHourglassCursor);
    code = BuildPanorama(form->Data(), result);
    // As for an opened file: the new picture's own white and black limits.
    if (result) result->ComputeLimits();
  }
  form.reset();
  if (code == pbOk) {
    if (TfrmMDIChild* child = windows_.OpenUntitled(std::move(result))) child->Document().Metadata = metadata;
  } else if (code == pbNoMemory)
    boxes_.Error(LanguageText(texts_, ctOutOfMemory));
}
