// One open picture with its marks: what a document window shows and what the
// engine works on. Zoom and scrolling belong to the window, not here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/DIBImage.h"
#include "core/PictureMetadata.h"
#include "core/RefRegions.h"
#include "core/UndoHistory.h"

class TDocument {
 public:
  std::unique_ptr<TDIBImage> Image;  // always 24 bits per pixel
  TRefRegionList Regions;            // reference black, white, gray and colour regions
  TRefRegionList Areas;              // internal and external areas
  TRect Selection;                   // the fragment selection; empty when none
  // What the picture's file carried beside the pixels; the files saved from
  // the document and the results made from it (in new windows, a panorama
  // from its top picture) take it. None for a picture from the clipboard or
  // a scanner.
  TPictureMetadata Metadata;
  std::string FileName;  // full path, or the untitled name
  bool Saved = false;    // the picture equals its file
  int32_t DocumentNumber = 0;
  TUndoHistory History;  // the states before the changes made in place

  int32_t ImageWidth() const { return Image ? Image->Width() : 0; }
  int32_t ImageHeight() const { return Image ? Image->Height() : 0; }

  // The picture was written to its file (or read from it).
  void MarkSaved() {
    Saved = true;
    History.ForgetSavedState();
  }

  // Takes the new picture in place of the old one under a new name: the
  // marks and the selection go, and the picture counts as not saved.
  void ReplaceImage(std::unique_ptr<TDIBImage> NewImage, const std::string& NewName) {
    Regions.Clear();
    Areas.Clear();
    Selection = {};
    Image = std::move(NewImage);
    Saved = false;
    FileName = NewName;
  }
};
