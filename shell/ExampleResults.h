// What an example leaves open when it has played to its end, written to a
// folder (tintora --results DIR), so that whoever changes an example can
// check what it did: every open picture as "window-N.png" (N the window's
// number) and "windows.txt", one line per window with its number, file
// name, size and marks in the order of their lists (regions, then areas):
//
//   window 1 "Untitled0" 640 480
//   window 0 "Cat.png" 640 480 white 10,20,40,50 color 5,5,9,9 5A8C3C internal 0,0,100,80
//
// Besides, "boxes.txt" lists every message box the program shows from its
// start, as it shows it ("Warning: the text"), so that a box that stops an
// example is named even when the example never ends.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

class TfrmMDIChild;

// False when a file could not be written.
bool WriteExampleResults(const std::vector<TfrmMDIChild*>& windows, const std::string& folder);

// What the message boxes tell when the program shows one: a line for it in
// folder/boxes.txt.
std::function<void(const QString& caption, const QString& text)> ExampleBoxesWriter(
    const std::string& folder);
