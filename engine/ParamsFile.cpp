/*
 * Writes the saved parameters of one operation to a stream or file and reads them back.
 * WriteParams puts out a signature, version and operation number, then the operation's own block;
 * ReadParams takes the same steps in the same order and checks ranges as it goes, so the two sides
 * must change together. SaveParamsFile builds everything in memory before it touches the disk,
 * while LoadParamsFile reads straight from the file.
 */
#include "engine/ParamsFile.h"

#include <cmath>
#include <cstring>

#include "imaging/AtomicFile.h"
#include "imaging/ImportExport.h"
#include "platform/RegularFile.h"

namespace {

// A name that failed to open for one of the usual reasons (missing, no
// right), rather than because it is no file at all.
bool IsFileOrNothing(const std::string& name) {
  const platform::TFileKind kind = platform::FileKindOf(name);
  return kind == platform::TFileKind::Missing || kind == platform::TFileKind::Regular;
}

constexpr char kSignature[8] = {'T', 'N', 'P', 'A', 'R', 'A', 'M', 'S'};
// Stream size of one box, six uint16, and below it of one curve set. The readers multiply these by
// a count to learn whether the stream can hold that many.
constexpr size_t kBoxBytes = 12;
constexpr size_t kCurveSetBytes = 3 * 256;

bool WriteBoxes(TStream& s, const TBoxList& boxes) {
  // Compared as size_t before the cast, so the count cannot turn negative in int32_t.
  if (boxes.size() > size_t(kMaxParamsBoxes) || !s.WriteInt32(int32_t(boxes.size()))) return false;
  for (const TColourBox& b : boxes) {
    // File order of the six values; ReadBoxes fills the box from the same positions.
    const uint16_t v[6] = {b.RatioRGLow, b.RatioRGHigh, b.RatioBGLow, b.RatioBGHigh, b.ValueLow, b.ValueHigh};
    if (!s.WriteExact(v, sizeof v)) return false;
  }
  return true;
}

bool ReadBoxes(TStream& s, TBoxList& boxes) {
  int32_t count = 0;
  // Negative counts are refused before the cast to uint64_t, and the size test precedes resize: a
  // count of 1000 needs 12000 bytes, so a file too short for them fails without the allocation.
  if (!s.ReadInt32(count) || count < 0 || count > kMaxParamsBoxes || !s.CanHold(uint64_t(count) * kBoxBytes))
    return false;
  boxes.resize(size_t(count));
  for (TColourBox& b : boxes) {
    uint16_t v[6];
    if (!s.ReadExact(v, sizeof v)) return false;
    b = {v[0], v[1], v[2], v[3], v[4], v[5]};
  }
  return true;
}

bool ReadFlag(TStream& s, bool& flag) {
  uint8_t byte = 0;
  // Read as a byte, because a bool whose storage held a value such as 7 would be undefined
  // behaviour.
  if (!s.ReadExact(&byte, 1) || byte > 1) return false;
  flag = byte != 0;
  return true;
}

// Gains above this are no gamma of ours; weights of the suppression ramp lie
// in 0..1.
bool FactorsInRange(const TFactorTable& table, float high) {
  // The isfinite test is needed for NaN, which compares false with both bounds and would otherwise
  // pass.
  for (float f : table)
    if (!std::isfinite(f) || f < 0 || f > high) return false;
  return true;
}

bool WriteCorrection(TStream& s, const TCorrectionParams& p, bool withBoxes) {
  // The fourth byte is reserved; ReadCorrection refuses anything but 0 there.
  const uint8_t flags[4] = {uint8_t(p.Auto), uint8_t(p.GammaOn), uint8_t(p.SuppressOn), 0};
  if (!s.WriteExact(flags, 4) || !s.WriteInt32(p.SuppressChannel) ||
      !s.WriteExact(p.GammaTable.data(), sizeof p.GammaTable) ||
      !s.WriteExact(p.SuppressTable.data(), sizeof p.SuppressTable))
    return false;
  if (p.CurveList.size() > size_t(kMaxParamsCurveSets) || !s.WriteInt32(int32_t(p.CurveList.size())))
    return false;
  for (const TChannelCurves& curves : p.CurveList)
    for (int c = 0; c < 3; ++c)
      if (!s.WriteExact(curves[c].data(), 256)) return false;
  // Curves and Mask are not written: the first is composed again from CurveList on reading, the
  // second is found again in the picture when CorrectLayer repeats the run.
  return !withBoxes || WriteBoxes(s, p.Boxes);
}

bool ReadCorrection(TStream& s, TCorrectionParams& p, bool withBoxes) {
  uint8_t reserved = 0;
  if (!ReadFlag(s, p.Auto) || !ReadFlag(s, p.GammaOn) || !ReadFlag(s, p.SuppressOn) ||
      !s.ReadExact(&reserved, 1) || reserved != 0)
    return false;
  if (!s.ReadInt32(p.SuppressChannel) || p.SuppressChannel < scBlue || p.SuppressChannel > scRed)
    return false;
  if (!s.ReadExact(p.GammaTable.data(), sizeof p.GammaTable) || !FactorsInRange(p.GammaTable, 1000.0f))
    return false;
  if (!s.ReadExact(p.SuppressTable.data(), sizeof p.SuppressTable) || !FactorsInRange(p.SuppressTable, 1.0f))
    return false;
  int32_t count = 0;
  if (!s.ReadInt32(count) || count < 0 || count > kMaxParamsCurveSets ||
      !s.CanHold(uint64_t(count) * kCurveSetBytes))
    return false;
  p.CurveList.resize(size_t(count));
  for (TChannelCurves& curves : p.CurveList)
    for (int c = 0; c < 3; ++c)
      if (!s.ReadExact(curves[c].data(), 256)) return false;
  // Composed only after the whole list has been read, so that Curves agrees with it.
  p.Curves = ComposeCurves(p.CurveList);
  // MaskOn follows from the operation: CorrectLayer runs with it on.
  p.MaskOn = withBoxes;
  return !withBoxes || ReadBoxes(s, p.Boxes);
}

bool AtEnd(TStream& s) {
  uint8_t byte;
  return s.Read(&byte, 1) == 0;
}

}  // namespace

TParamsResult WriteParams(TStream& s, const TSavedParameters& saved, int operation) {
  // Grayscale conversion, operation 6, lies above opFilter and ends here, which leaves 2, 3 and 4
  // for the default branch below.
  if (operation < opCorrectImage || operation > opFilter || !saved.Has(operation))
    return TParamsResult::NothingSaved;
  const uint16_t version = kParamsVersion;
  const uint8_t head[2] = {uint8_t(operation), 0};
  if (!s.WriteExact(kSignature, sizeof kSignature) || !s.WriteExact(&version, 2) || !s.WriteExact(head, 2))
    return TParamsResult::WriteError;
  bool written = false;
  switch (operation) {
    case opCorrectImage:
      written = WriteCorrection(s, *saved.Image(), false);
      break;
    case opCorrectLayer:
      written = WriteCorrection(s, *saved.Layer(), true);
      break;
    case opFilter:
      written = WriteBoxes(s, *saved.Filter());
      break;
    default: {
      const TLayerColourCopy& copy = *saved.LayerColour(operation);
      const uint8_t colour[3] = {copy.Colour.rgbtBlue, copy.Colour.rgbtGreen, copy.Colour.rgbtRed};
      written = WriteBoxes(s, copy.Boxes) && s.WriteExact(colour, 3);
    }
  }
  return written ? TParamsResult::Ok : TParamsResult::WriteError;
}

TParamsResult ReadParams(TStream& s, TSavedParameters& saved, int& operation) {
  char signature[8];
  // A file under eight bytes counts as no parameter file; one that ends later is damaged.
  if (!s.ReadExact(signature, sizeof signature) || std::memcmp(signature, kSignature, sizeof kSignature) != 0)
    return TParamsResult::NotParams;
  uint16_t version = 0;
  uint8_t head[2];
  if (!s.ReadExact(&version, 2)) return TParamsResult::Damaged;
  // Tested before the rest is read, since the code below knows the layout of this one version.
  // Version 0 is refused here too.
  if (version != kParamsVersion) return TParamsResult::UnsupportedVersion;
  // The operation byte is unsigned, so only its upper bound needs a test.
  if (!s.ReadExact(head, 2) || head[0] > opFilter || head[1] != 0) return TParamsResult::Damaged;
  const int op = head[0];

  // Everything is read into locals first, so a failed read leaves `saved` and `operation`
  // untouched.
  TCorrectionParams correction;
  TLayerColourCopy colourCopy;
  TBoxList filterBoxes;
  bool read = false;
  switch (op) {
    case opCorrectImage:
    case opCorrectLayer:
      read = ReadCorrection(s, correction, op == opCorrectLayer);
      break;
    case opFilter:
      read = ReadBoxes(s, filterBoxes);
      break;
    default: {
      uint8_t colour[3];
      read = ReadBoxes(s, colourCopy.Boxes) && s.ReadExact(colour, 3);
      colourCopy.Colour = {colour[0], colour[1], colour[2]};
    }
  }
  // Even one byte left over makes the file damaged, before anything is stored.
  if (!read || !AtEnd(s)) return TParamsResult::Damaged;

  switch (op) {
    case opCorrectImage:
      saved.SetImage(std::move(correction));
      break;
    case opCorrectLayer:
      saved.SetLayer(std::move(correction));
      break;
    case opFilter:
      saved.SetFilter(std::move(filterBoxes));
      break;
    default:
      saved.SetLayerColour(op, std::move(colourCopy));
  }
  operation = op;
  return TParamsResult::Ok;
}

TParamsResult SaveParamsFile(const std::string& fileName, const TSavedParameters& saved, int operation) {
  if (!saved.Has(operation)) return TParamsResult::NothingSaved;
  TMemoryStream stream;
  if (const TParamsResult result = WriteParams(stream, saved, operation); result != TParamsResult::Ok)
    return result;
  // As pictures are saved: a full disk or a killed run leaves an old file whole.
  const auto& bytes = stream.Bytes();
  switch (imaging::WriteFileAtomically(fileName, bytes.data(), bytes.size())) {
    case ipOk:
      return TParamsResult::Ok;
    case ipOpenError:
      // The kind of the name is looked up only after the failure, to pick the more fitting result.
      return IsFileOrNothing(fileName) ? TParamsResult::CreateError : TParamsResult::NotAFile;
    default:
      return TParamsResult::WriteError;
  }
}

TParamsResult LoadParamsFile(const std::string& fileName, TSavedParameters& saved, int& operation) {
  TFileStream stream(fileName);
  if (!stream.IsOpen()) return IsFileOrNothing(fileName) ? TParamsResult::OpenError : TParamsResult::NotAFile;
  return ReadParams(stream, saved, operation);
}

const char* ParamsResultText(TParamsResult result) {
  switch (result) {
    case TParamsResult::Ok:
      return "ok";
    case TParamsResult::OpenError:
      return "the file cannot be opened; check that it exists and that you may read it";
    case TParamsResult::CreateError:
      return "the file cannot be created; check that the folder exists and that you may write to it";
    case TParamsResult::NotAFile:
      return "not a regular file (a folder, a pipe, a device or a link that leads in a circle)";
    case TParamsResult::WriteError:
      return "the file could not be written";
    case TParamsResult::NotParams:
      return "not a parameter file";
    case TParamsResult::UnsupportedVersion:
      return "the parameter file was written by a newer version";
    case TParamsResult::Damaged:
      return "the parameter file is damaged";
    case TParamsResult::NothingSaved:
      return "no parameters were saved for that operation";
  }
  // Reached only by a value outside the enum; with no default label above, compilers can warn
  // about an enumerator that has no text.
  return "";
}
