// The real main window, started as the program starts it, driven as a user
// drives it: pictures opened through OpenImageFile, the bottom panel's and
// the tool bar's buttons clicked, marks dragged on the document window, the
// image operation chosen in its list, values typed into the panel's edits.
// The pictures are under a tungsten lamp (red x 1.0, green x 0.78, blue x
// 0.52).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "tests/shell/mainwindow/MainWindowFixture.h"
#include "tests/shell/workflow/ScriptedUser.h"

class QAbstractButton;
class QAction;
class TArrowEdit;

class TWorkflowTest : public TMainWindowTest {
 protected:
  // A real photograph, a cup of coffee, as a JPEG file (ImageMagick made it
  // from the photograph with the lamp's gains, at 88 %).
  static std::string CastCoffee();
  // A photograph-like picture of another size as a PNG file, made once per
  // test program.
  static std::string SecondCastPicture();
  // A file in the test's own folder.
  static std::string File(const std::string& name);

  // The cup's white rim and a dark corner of the coffee photograph.
  static constexpr TRect kCupRim{240, 28, 280, 48};
  static constexpr TRect kDarkCorner{10, 10, 60, 40};
  // The coffee photograph, its rim marked with Reference White and the
  // corner with Reference Black.
  TfrmMDIChild* OpenMarkedPhoto();

  // OpenImageFile, then the picture at 1:1 (the tool bar's button), so that
  // a drag over picture pixels marks exactly those pixels.
  TfrmMDIChild* OpenFile(const std::string& path);
  // The document window opened last.
  TfrmMDIChild* Newest() const;

  // A mouse click on a button of the panel or on the tool bar's button of
  // an action.
  void Click(QAbstractButton* button);
  void Click(QAction* toolBarAction);
  // Presses, moves and releases the left button over the picture rectangle
  // (right and bottom exclusive) with the current tool.
  void Drag(TfrmMDIChild* window, const TRect& imageRect);
  // The operation's entry of the image operation list, chosen in its
  // drop-down list with the keyboard.
  void ChooseOperation(int operation);
  // Replaces the text of an integer edit by typing `text`. The edit takes
  // only numbers, keystroke by keystroke: a minus sign goes in front last.
  void Type(TArrowEdit& edit, const QString& text);
  // A click on the collection colour of that cell of the palette.
  void SelectCollectionColour(int cell);
  // Unticks or ticks "Create a new window" with a click.
  void SetCreateNewWindow(bool on);

  // `result` holds what "tintora-cli COMMAND <the coffee cup> OUT" writes
  // with the words `given`, the scripted user's answers and "--save-params
  // PARAMS".
  void ExpectCliResult(const char* command, const QStringList& given, const TDIBImage& result,
                       const std::string& params);
  // Repeat on the second picture, which must ask nothing: the new window
  // holds what "tintora-cli apply PARAMS" writes for it. The new window.
  TfrmMDIChild* RepeatOnTheSecondPicture(const std::string& params);

  // The tool-bar button of the action runs under the scripted user.
  TScriptedUser Press(QAction* toolBarAction, TScriptedUser user = {});
  // The action (a menu command) runs under the scripted user.
  TScriptedUser Trigger(QAction* menuCommand, TScriptedUser user = {});
};
