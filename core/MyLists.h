// The owned-item list at the base of every list the program keeps, and of
// every list it stores: the items belong to the list, and the list writes
// itself as header, int32 count and items, and reads itself back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Stream.h"
#include "imaging/AtomicFile.h"

template <class T>
class TMyList {
 public:
  using Item = T;

  TMyList() = default;
  virtual ~TMyList() = default;
  TMyList(const TMyList&) = delete;
  TMyList& operator=(const TMyList&) = delete;

  int Count() const { return int(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  T* operator[](int index) const { return items_[size_t(index)].get(); }
  T* Items(int index) const { return InRange(index) ? items_[size_t(index)].get() : nullptr; }

  int Add(std::unique_ptr<T> item) {
    items_.push_back(std::move(item));
    return Count() - 1;
  }
  void Insert(int index, std::unique_ptr<T> item) {
    if (index < 0) index = 0;
    if (index > Count()) index = Count();
    items_.insert(items_.begin() + index, std::move(item));
  }
  int IndexOf(const T* item) const {
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i].get() == item) return int(i);
    return -1;
  }
  // Moves the item at `from` to `to`; the items in between shift by one.
  void Move(int from, int to) {
    if (!InRange(from) || !InRange(to) || from == to) return;
    auto item = std::move(items_[size_t(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(item));
  }

  // Ignored outside 0..Count-1; otherwise the item is freed and removed.
  void Delete(int index) {
    if (!InRange(index)) return;
    FreeItem(std::move(items_[size_t(index)]));
    items_.erase(items_.begin() + index);
  }
  void Remove(const T* item) { Delete(IndexOf(item)); }
  // Deletes from the end until Count <= index.
  void DeleteFrom(int index) {
    while (Count() > index && Count() > 0) Delete(Count() - 1);
  }
  void Clear() { DeleteFrom(0); }

  // Replaces the items by those read from the stream; false on any failure,
  // and the list is then empty.
  virtual bool LoadFromStream(TStream& stream) {
    Clear();
    if (!ReadHeader(stream)) return false;
    int32_t count = 0;
    if (!stream.ReadInt32(count) || count < 0 || !stream.CanHold(uint64_t(count) * MinItemBytes())) {
      Clear();
      return false;
    }
    for (int32_t i = 0; i < count; ++i) {
      std::unique_ptr<T> item = ReadItem(stream);
      if (!item) {
        Clear();
        return false;
      }
      items_.push_back(std::move(item));
    }
    return true;
  }

  // Writes header, count and items; false on any failure (what was written stays).
  virtual bool SaveToStream(TStream& stream) {
    if (!WriteHeader(stream)) return false;
    if (!stream.WriteInt32(int32_t(Count()))) return false;
    for (const auto& item : items_)
      if (!WriteItem(stream, *item)) return false;
    return true;
  }

  bool LoadFromFile(const std::string& fileName) {
    TFileStream stream(fileName);
    if (!stream.IsOpen()) return false;
    return LoadFromStream(stream);
  }
  // The whole list or nothing: an old file stays as it was on any failure.
  bool SaveToFile(const std::string& fileName) {
    TMemoryStream stream;
    if (!SaveToStream(stream)) return false;
    return imaging::WriteFileAtomically(fileName, stream.Bytes().data(), stream.Bytes().size()) == 0;
  }

  static bool ReadString(TStream& stream, std::string& text) { return ReadStreamString(stream, text); }
  static bool WriteString(TStream& stream, const std::string& text) {
    return WriteStreamString(stream, text);
  }

 protected:
  virtual bool ReadHeader(TStream&) { return true; }
  virtual bool WriteHeader(TStream&) { return true; }
  // Lists that are stored supply these; the base stores nothing.
  // ReadItem returns nullptr when the item cannot be read.
  virtual std::unique_ptr<T> ReadItem(TStream&) { return nullptr; }
  virtual bool WriteItem(TStream&, const T&) { return false; }
  virtual void FreeItem(std::unique_ptr<T> item) { item.reset(); }
  // The least number of bytes one stored item takes: a count that the rest of
  // the stream cannot hold is refused before anything is allocated.
  virtual uint64_t MinItemBytes() const { return 1; }

  bool InRange(int index) const { return index >= 0 && index < Count(); }

 private:
  std::vector<std::unique_ptr<T>> items_;
};
