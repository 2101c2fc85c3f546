/*
 * Reads, writes and prunes the filled areas one item at a time. ReadItem and WriteItem must keep
 * the same field order.
 */
#include "printing/PageFilling.h"

void TPageFilling::DeletePage(int32_t page) {
  // Runs backwards so that a deletion does not move the items still to be visited.
  for (int i = Count() - 1; i >= 0; --i)
    if ((*this)[i]->Page == page) Delete(i);
}

bool TPageFilling::LoadFromStream(TStream& stream) {
  if (!TMyList::LoadFromStream(stream)) return false;
  if (stream.Remaining() > 0) {
    Clear();
    return false;
  }
  return true;
}

std::unique_ptr<TFilledArea> TPageFilling::ReadItem(TStream& stream) {
  auto area = std::make_unique<TFilledArea>();
  if (!stream.ReadInt32(area->Left) || !stream.ReadInt32(area->Top) || !stream.ReadInt32(area->Right) ||
      !stream.ReadInt32(area->Bottom) || !stream.ReadInt32(area->Page))
    return nullptr;
  // Equal edges pass, so an area of zero width or height is accepted.
  if (area->Page < 0 || area->Page >= kPages || area->Right < area->Left || area->Bottom < area->Top)
    return nullptr;
  return area;
}

bool TPageFilling::WriteItem(TStream& stream, const TFilledArea& area) {
  return stream.WriteInt32(area.Left) && stream.WriteInt32(area.Top) && stream.WriteInt32(area.Right) &&
         stream.WriteInt32(area.Bottom) && stream.WriteInt32(area.Page);
}
