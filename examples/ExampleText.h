// Examples as text, so that they can be written, reviewed and diffed: one
// line per header field, language and command, in script order.
//
//   title "Correcting a cup of coffee"
//   screen 1280 800                      recording screen
//   references 457 97                    tbInformation's left, bottom panel height
//   window-state 0                       0 normal, 1 minimized, 2 maximized
//   language "English"                   one line per note language
//   initial-state base64:...             the exact block (what dump writes), or
//   initial-state empty                  no block, or these (each optional):
//   config settings.bin                  a 128-byte record or a "TNCONF" block
//   collection colours.col               a collection file
//   gammas 1.40 1.70 2.20                the gamma list
//   setting Gamma 1.40                   one field of the record (ConfigFields.h)
//   colour 5A8C3C "Grass green"          an entry of the collection, in order
//   mouse MOUSEMOVE snStart 10 12 doc -1 scale 1 1 [data <40 hex digits>]
//   note 3000 "Press Start" 3000 "Drücken Sie Start"   one (ms, text) per language
//   delay 1000
//   open "coffee.jpg"                    the image beside the example
//
// '#' starts a comment line; a line that ends in a backslash goes on in the
// next one. Strings are in double quotes with \" \\ \n \r \t and \xHH.
// Events and targets are names or numbers. Without any initial-state line
// the example gets the default configuration, the starter collection and
// the designed gammas; "setting" lines change single fields of the record
// (after a "config" file, if one is named), "colour" lines make the
// collection (after the entries of a "collection" file named before them).
// Files are named relative to the text's folder.
#pragma once

#include <string>

#include "examples/ShowCom.h"

// The example as text (its initial state as an exact block, with a comment
// that says what it holds).
std::string DumpExample(const TShowList& show);

// Builds `show` from the text; false with a message that names the line
// when the text is not understood. `folder` (with its trailing '/') is
// where relative file names lie.
bool BuildExample(const std::string& text, const std::string& folder, TShowList& show, std::string& error);
