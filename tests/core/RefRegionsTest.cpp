/*
 * Checks how a list of marks replaces one of a kind, keeps track of the active mark and numbers
 * marks by colour. Mark builds them and the list takes them over, so the plain pointers from
 * list[i] are good only while the list holds the mark. Add puts a mark at the end and AddReplacing
 * at the front, and the indices in the checks depend on that.
 */
#include "core/RefRegions.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TRefRegion> Mark(TRegionKind kind, TRect rect = {0, 0, 1, 1}, COLORREF colour = 0) {
  auto mark = std::make_unique<TRefRegion>();
  mark->Kind = kind;
  mark->Rect = rect;
  mark->TargetColor = colour;
  return mark;
}

TEST(RefRegionList, AddReplacingKeepsOneOfAKindAtTheFront) {
  TRefRegionList list;
  // Coordinates no mark here has, so a write to old without a replacement would show.
  TRect old{-1, -1, -1, -1};
  list.Add(Mark(rkColor));
  EXPECT_FALSE(list.AddReplacing(Mark(rkWhite, {1, 2, 3, 4}), old));
  EXPECT_EQ(old, (TRect{-1, -1, -1, -1}));
  EXPECT_FALSE(list.AddReplacing(Mark(rkBlack, {5, 5, 6, 6}), old));
  // The list goes from black, white, colour to white, black, colour: the old white mark is taken
  // out and its rectangle handed back.
  EXPECT_TRUE(list.AddReplacing(Mark(rkWhite, {7, 7, 9, 9}), old));
  EXPECT_EQ(old, (TRect{1, 2, 3, 4}));
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[0]->Kind, rkWhite);
  EXPECT_EQ(list[0]->Rect, (TRect{7, 7, 9, 9}));
  EXPECT_EQ(list[1]->Kind, rkBlack);
  EXPECT_EQ(list[2]->Kind, rkColor);
  EXPECT_EQ(list.FindKind(rkWhite), list[0]);
  EXPECT_EQ(list.FindKind(rkGray), nullptr);
}

TEST(RefRegionList, SetActiveAnswersWhatToRepaint) {
  TRefRegionList list;
  list.Add(Mark(rkColor));
  list.Add(Mark(rkColor));
  list.Add(Mark(rkInternal));
  TRefRegion* a = list[0];
  TRefRegion* b = list[1];
  EXPECT_EQ(list.SetActive(a), nullptr);  // none was active
  EXPECT_EQ(list.GetActive(), a);
  EXPECT_EQ(list.SetActive(a), nullptr);  // the same mark
  EXPECT_TRUE(a->Active);
  EXPECT_EQ(list.SetActive(b), a);
  EXPECT_FALSE(a->Active);
  EXPECT_EQ(list.GetActive(), b);
  // Several flags set by hand: ClearActive answers the last of them.
  list[2]->Active = true;
  // b is still active as well. Both flags are cleared, but only the later mark is answered.
  EXPECT_EQ(list.ClearActive(), list[2]);
  EXPECT_EQ(list.GetActive(), nullptr);
}

TEST(RefRegionList, RenumberGroupsByColourInOrderOfFirstAppearance) {
  TRefRegionList list;
  const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
  list.Add(Mark(rkWhite));
  list.Add(Mark(rkColor, {}, red));
  list.Add(Mark(rkColor, {}, blue));
  list.Add(Mark(rkColor, {}, red));
  list.Add(Mark(rkInternal, {}, red));
  list[0]->Group = 7;
  list[4]->Group = 9;
  // Red is met first and gets 0, blue gets 1, and the second red mark shares 0. The answer is the
  // number of groups.
  EXPECT_EQ(list.Renumber(rkColor), 2);
  EXPECT_EQ(list[1]->Group, 0);
  EXPECT_EQ(list[2]->Group, 1);
  EXPECT_EQ(list[3]->Group, 0);
  EXPECT_EQ(list[0]->Group, 7);  // other kinds keep theirs
  EXPECT_EQ(list[4]->Group, 9);
  list[2]->TargetColor = red;
  EXPECT_EQ(list.Renumber(rkColor), 1);
  EXPECT_EQ(list[2]->Group, 0);
}

TEST(RefRegionList, RenumberWithoutMarksOfTheKindChangesNothing) {
  TRefRegionList list;
  list.Add(Mark(rkBlack));
  list[0]->Group = 3;
  EXPECT_EQ(list.Renumber(rkColor), 0);
  EXPECT_EQ(list[0]->Group, 3);
  TRefRegionList empty;
  EXPECT_EQ(empty.Renumber(rkColor), 0);
}

}  // namespace
