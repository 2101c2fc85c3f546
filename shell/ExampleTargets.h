// Which main-window control each control target of an example names.
#pragma once

class QComboBox;
class QWidget;
class TBottomPanel;
class TControlTargets;
class TMainToolBar;

void FillControlTargets(TControlTargets& targets, const TMainToolBar& toolBar, const TBottomPanel& bottom,
                        QWidget* gammasPanel);

// The image operation list drops down above itself, at the same place on
// every screen: an example aims at its entries by points relative to the
// closed list, which must stay where the recording found them however much
// room the screen leaves around the list.
void DropListAboveItself(QComboBox& list);
