/*
 * Checks a list that owns its items and saves and loads itself through a stream, with a small
 * concrete list of numbered names. The saved form is a 32-bit count followed by the items, here a
 * 32-bit number and a string preceded by its length, lowest byte first. Loading replaces what the
 * list held, and a failed load leaves it empty. One helper supplies the valid bytes that the
 * round-trip and truncation tests both start from.
 */
#include "core/MyLists.h"

#include <gtest/gtest.h>

namespace {

struct TNumber {
  int32_t Value = 0;
  std::string Name;
};

// A stored list of numbers with names, and a counter of freed items.
class TNumberList : public TMyList<TNumber> {
 public:
  int freed = 0;

 protected:
  // Returns null when the number or the string cannot be read in full. The fields must be read in
  // the order WriteItem writes them.
  std::unique_ptr<TNumber> ReadItem(TStream& stream) override {
    auto item = std::make_unique<TNumber>();
    if (!stream.ReadInt32(item->Value) || !ReadString(stream, item->Name)) return nullptr;
    return item;
  }
  bool WriteItem(TStream& stream, const TNumber& item) override {
    return stream.WriteInt32(item.Value) && WriteString(stream, item.Name);
  }
  // Takes over the item, so it is destroyed here; the counter lets a test see how many items the
  // list has given up.
  void FreeItem(std::unique_ptr<TNumber> item) override {
    ++freed;
    item.reset();
  }
  // Four bytes for the number and four for the length of the name. An item with an empty name
  // takes exactly 8, so a larger figure would be wrong for valid data.
  uint64_t MinItemBytes() const override { return 8; }
};

std::unique_ptr<TNumber> Number(int32_t value, std::string name = {}) {
  return std::make_unique<TNumber>(TNumber{value, std::move(name)});
}

std::vector<uint8_t> ThreeItems() {
  TNumberList list;
  list.Add(Number(1, "one"));
  list.Add(Number(2, ""));
  list.Add(Number(3, "three"));
  TMemoryStream stream;
  // An ASSERT macro returns without a value and cannot be used in a function that returns one,
  // hence EXPECT.
  EXPECT_TRUE(list.SaveToStream(stream));
  return stream.Bytes();
}

TEST(MyList, EmptyListIsAZeroCount) {
  TNumberList list;
  TMemoryStream stream;
  ASSERT_TRUE(list.SaveToStream(stream));
  EXPECT_EQ(stream.Bytes(), (std::vector<uint8_t>{0, 0, 0, 0}));
  TMemoryStream back(stream.Bytes());
  // The item added here must vanish, which shows that loading a zero count empties the list.
  list.Add(Number(9));
  EXPECT_TRUE(list.LoadFromStream(back));
  EXPECT_EQ(list.Count(), 0);
}

TEST(MyList, RoundTripKeepsOrderAndStrings) {
  TMemoryStream stream(ThreeItems());
  TNumberList list;
  ASSERT_TRUE(list.LoadFromStream(stream));
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[0]->Name, "one");
  EXPECT_EQ(list[1]->Name, "");
  EXPECT_EQ(list[2]->Value, 3);
  EXPECT_EQ(stream.Remaining(), 0);
}

TEST(MyList, DeleteOutsideTheListChangesNothing) {
  TNumberList list;
  list.Add(Number(1));
  list.Add(Number(2));
  list.Delete(-1);
  list.Delete(2);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.freed, 0);
  // A start equal to the count is one past the last item and removes nothing; 0 removes them all,
  // through FreeItem.
  list.DeleteFrom(2);
  EXPECT_EQ(list.Count(), 2);
  list.DeleteFrom(0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.freed, 2);
}

TEST(MyList, MoveShiftsTheItemsBetween) {
  TNumberList list;
  for (int i = 0; i < 4; ++i) list.Add(Number(i));
  // The target is the index in the finished list: 0 1 2 3 becomes 1 2 0 3.
  list.Move(0, 2);
  EXPECT_EQ(list[0]->Value, 1);
  EXPECT_EQ(list[1]->Value, 2);
  EXPECT_EQ(list[2]->Value, 0);
  list.Remove(list[3]);
  EXPECT_EQ(list.Count(), 3);
}

// Every cut of a valid stream (inside the count, an item or a string) must
// fail and leave the list empty.
TEST(MyList, EveryShortStreamFailsAndLeavesTheListEmpty) {
  const std::vector<uint8_t> full = ThreeItems();
  // The full length is left out because that load succeeds. The three items make 36 bytes, so the
  // cuts run from 0 to 35.
  for (size_t cut = 0; cut < full.size(); ++cut) {
    TMemoryStream stream(std::vector<uint8_t>(full.begin(), full.begin() + long(cut)));
    TNumberList list;
    // With an item already present, a count of 0 afterwards must come from the failed load itself.
    list.Add(Number(42));
    EXPECT_FALSE(list.LoadFromStream(stream)) << "cut at " << cut;
    EXPECT_EQ(list.Count(), 0) << "cut at " << cut;
  }
}

TEST(MyList, CountsAndLengthsBeyondTheStreamAreRefusedBeforeAllocating) {
  // A count of two billion items in a 4-byte stream.
  TMemoryStream hugeCount(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x7F});
  TNumberList list;
  EXPECT_FALSE(list.LoadFromStream(hugeCount));
  // One item whose name claims 2 GB.
  TMemoryStream hugeString(std::vector<uint8_t>{1, 0, 0, 0, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'a'});
  // The bytes give a count of 1, the number 5 and a length of 0x7FFFFFFF, with a single byte left
  // to read.
  EXPECT_FALSE(list.LoadFromStream(hugeString));
  // As a signed 32-bit count these bytes are -1.
  TMemoryStream negative(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_FALSE(list.LoadFromStream(negative));
  EXPECT_EQ(list.Count(), 0);
}

TEST(StreamString, EmptyStringTakesFourBytes) {
  TMemoryStream stream(std::vector<uint8_t>{0, 0, 0, 0, 'x'});
  std::string text = "old";
  ASSERT_TRUE(ReadStreamString(stream, text));
  // The old text is replaced, not kept or extended, and the 'x' after the length stays unread.
  EXPECT_EQ(text, "");
  EXPECT_EQ(stream.Position(), 4u);
}

}  // namespace
