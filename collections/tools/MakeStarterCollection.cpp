// Writes the starter collection that ships in data/Collection/:
//   tintora_make_starter_collection data/Collection/Starter.col
#include <cstdio>

#include "collections/StarterCollection.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.col\n", argv[0]);
    return 2;
  }
  TPaletteList list;
  FillStarterCollection(list);
  if (!list.SaveToFile(argv[1])) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
