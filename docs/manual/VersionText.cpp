/*
 * Joins the caller's program name with the product's constants into the --version text.
 */
#include "docs/manual/ManualTexts.h"
#include "platform/Version.h"

std::string VersionText(std::string_view program) {
  return std::string(program) + " (" + kProductName + ") " + kVersionText +
         "\nCopyright (C) Brevicor. All rights reserved.\n";
}
