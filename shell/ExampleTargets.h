// Which main-window control each control target of an example names.
#pragma once

class QWidget;
class TBottomPanel;
class TControlTargets;
class TMainToolBar;

void FillControlTargets(TControlTargets& targets, const TMainToolBar& toolBar, const TBottomPanel& bottom,
                        QWidget* gammasPanel);
