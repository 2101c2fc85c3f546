// Writes the starter collections that ship in data/Collection/:
//   tintora_make_starter_collection data/Collection/Starter.col
//   tintora_make_starter_collection data/Collection/Starter-de.col de
#include <cstdio>

#include "collections/StarterCollection.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s FILE.col [en|de]\n", argv[0]);
    return 2;
  }
  TPaletteList list;
  FillStarterCollection(list, argc == 3 ? argv[2] : "en");
  if (!list.SaveToFile(argv[1])) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
