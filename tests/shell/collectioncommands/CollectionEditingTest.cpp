// Add, Edit, Delete, the picked and extracted colours, and what the
// palette's events do to the labels, the settings and the pop-up menu.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "collections/ColSelect.h"
#include "collections/PaletteStrip.h"
#include "shell/MessageBoxes.h"
#include "tests/shell/collectioncommands/CollectionFixture.h"
#include "tests/shell/services/ModalAnswer.h"
#include "tests/support/Pictures.h"

namespace {

// The host is scripted: each ChooseColor call takes the next entry of colorsChosen, and an empty
// queue stands for Cancel. The first fixture queues one answer and the second none.
TEST(CollectionEditing, AddAppendsTheChosenColourPresetToTheCurrentOne) {
  TCollectionFixture f;
  f.Fill(2);
  // These values differ from the filled entries (10, 20, 30 and 11, 21, 31), so a preset of 1, 2,
  // 3 can only have come from the settings and not from the selected entry.
  f.config.CollectionRed = 1;
  f.config.CollectionGreen = 2;
  f.config.CollectionBlue = 3;
  f.colorsChosen.push_back(TChosenColor{50, 60, 70, "Sky\r\nblue"});
  f.commands.AddColor();

  // The click is recorded before the colour dialog opens, so the order of the two calls matters
  // here.
  EXPECT_EQ(f.calls, (std::vector<std::string>{"record", "color"}));
  EXPECT_EQ(f.colorTitles, std::vector<QString>{"Color Dialog#0"});
  ASSERT_EQ(f.colorPresets.size(), 1u);
  EXPECT_EQ(f.colorPresets[0].Red, 1);
  EXPECT_EQ(f.colorPresets[0].Green, 2);
  EXPECT_EQ(f.colorPresets[0].Blue, 3);
  EXPECT_EQ(f.colorPresets[0].Comment, "");
  ASSERT_EQ(f.palette.List().Count(), 3);
  EXPECT_EQ(*f.palette.List()[2], NewCollectionEntry(50, 60, 70, "Sky\r\nblue"));
  EXPECT_EQ(f.palette.PressedButton(), 2);
  EXPECT_TRUE(f.palette.Modified());
  EXPECT_EQ(f.lbRGB.text(), "R:50, G:60, B:70");
  // The entry keeps the whole comment, line break included, while the label shows the first line
  // only.
  EXPECT_EQ(f.lbComment.text(), "Sky");

  // Cancel adds nothing.
  TCollectionFixture g;
  g.Fill(2);
  g.commands.AddColor();
  EXPECT_EQ(g.palette.List().Count(), 2);
  EXPECT_FALSE(g.palette.Modified());
}

TEST(CollectionEditing, EditReplacesColourAndCommentOfTheSelectedEntry) {
  TCollectionFixture f;
  f.Fill(3);
  // Kind, SecondColor and Reserved get values that a fresh entry would not have, so the checks
  // below notice an Edit that builds a new entry instead of changing the colour and comment of the
  // old one.
  TPaletteColor odd = *f.palette.List()[1];
  odd.Kind = 9;
  odd.SecondColor = -1;
  odd.Reserved[3] = 0x77;
  *f.palette.List()[1] = odd;
  f.palette.SetPressedButton(1);

  f.commands.EditColor();  // cancelled
  EXPECT_EQ(*f.palette.List()[1], odd);
  EXPECT_FALSE(f.palette.Modified());

  f.colorsChosen.push_back(TChosenColor{200, 100, 50, "Brick"});
  f.commands.EditColor();
  // The cancelled call opened the dialog too, hence two titles. Index 1 in colorPresets is the
  // second call, and its preset is what Fill gave entry 1: 10+1, 20+1, 30+1 and "c1".
  EXPECT_EQ(f.colorTitles, (std::vector<QString>{"Color Dialog#1", "Color Dialog#1"}));
  EXPECT_EQ(f.colorPresets[1].Red, 11);
  EXPECT_EQ(f.colorPresets[1].Green, 21);
  EXPECT_EQ(f.colorPresets[1].Blue, 31);
  EXPECT_EQ(f.colorPresets[1].Comment, "c1");
  const TPaletteColor& edited = *f.palette.List()[1];
  EXPECT_EQ(edited.Color, RGB(200, 100, 50));
  EXPECT_EQ(edited.Comment, "Brick");
  EXPECT_EQ(edited.Kind, 9);
  EXPECT_EQ(edited.SecondColor, -1);
  EXPECT_EQ(edited.Reserved, odd.Reserved);
  EXPECT_EQ(f.palette.List().Count(), 3);
  EXPECT_TRUE(f.palette.Modified());
  EXPECT_EQ(f.lbRGB.text(), "R:200, G:100, B:50");
  // An edit also reaches the settings, so they hold the new colour of the selected entry without
  // another click on the swatch.
  EXPECT_EQ(f.config.CollectionRed, 200);
}

TEST(CollectionEditing, DeleteAsksNothingAndEmptiesTheLabelsWithTheLastEntry) {
  TCollectionFixture f;
  f.Fill(2);
  // After Fill the first entry is selected, so this removes 10, 20, 30. The selection passes to
  // the remaining entry, whose colour the labels then show.
  f.commands.DeleteColor();
  EXPECT_EQ(f.Colors(), std::vector<COLORREF>{RGB(11, 21, 31)});
  EXPECT_TRUE(f.palette.Modified());
  EXPECT_TRUE(f.questions.empty());
  EXPECT_EQ(f.lbRGB.text(), "R:11, G:21, B:31");
  f.commands.DeleteColor();
  EXPECT_TRUE(f.palette.IsEmpty());
  EXPECT_EQ(f.lbRGB.text(), "");
  EXPECT_EQ(f.lbComment.text(), "");
  // The settings keep the last colour: marks drawn next still get one.
  EXPECT_EQ(f.config.CollectionRed, 11);
  // On an empty palette both commands return without effect. The empty call log proves that Edit
  // did not open the colour dialog.
  f.commands.DeleteColor();
  f.commands.EditColor();
  EXPECT_TRUE(f.calls.empty());
}

TEST(CollectionEditing, SelectedEntryFillsTheLabelsAndTheSettings) {
  struct TCase {
    std::string Comment;
    QString Shown;
  };
  // The label takes the comment up to the first line break and cuts it at 19 characters: "A very
  // long colour " is exactly 19 with its trailing blank. A comment that starts with a line break
  // shows nothing, and UTF-8 is decoded, so the two bytes C3 BC become one character.
  const TCase cases[] = {
      {"Sky\r\nclear, no clouds", "Sky"},
      {"A very long colour name indeed", "A very long colour "},
      {"Exactly nineteen ch", "Exactly nineteen ch"},
      {"", ""},
      {"\r\nsecond line only", ""},
      {"Gr\xC3\xBC"
       "n",
       QString::fromUtf8("Gr\xC3\xBC"
                         "n")},
  };
  TCollectionFixture f;
  for (const TCase& c : cases) {
    f.commands.AddColorToCollection(7, 8, 9, c.Comment);
    EXPECT_EQ(f.lbComment.text(), c.Shown) << c.Comment;
  }
  // Writing into the list tells nobody. The labels and the settings follow only when
  // SetPressedButton selects the entry, which is the first case of the table, "Sky".
  f.palette.List()[0]->Color = RGB(255, 0, 128);
  f.palette.SetPressedButton(0);
  EXPECT_EQ(f.lbRGB.text(), "R:255, G:0, B:128");
  EXPECT_EQ(f.lbComment.text(), "Sky");
  EXPECT_EQ(f.config.CollectionRed, 255);
  EXPECT_EQ(f.config.CollectionGreen, 0);
  EXPECT_EQ(f.config.CollectionBlue, 128);
}

TEST(CollectionEditing, DoubleClickAddsOnAnEmptyPaletteAndEditsOtherwise) {
  TCollectionFixture f;
  f.palette.show();
  // With no entries there is no swatch to hit, and the double click opens the Add dialog (title
  // #0). Nothing is queued, so it is cancelled and the palette stays empty.
  QTest::mouseDClick(f.palette.Strip(), Qt::LeftButton, {}, QPoint(5, 10));
  EXPECT_EQ(f.colorTitles, std::vector<QString>{"Color Dialog#0"});

  f.Fill(3);
  f.colorTitles.clear();
  f.calls.clear();
  // QTest sends the double click alone; a real one follows a press.
  QTest::mouseClick(f.palette.Strip(), Qt::LeftButton, {}, QPoint(30, 10));
  // Swatches are 26 pixels wide in the fixture, so x = 30 falls on the second one (30 / 26 = 1).
  // Title #1 is the one of Edit.
  QTest::mouseDClick(f.palette.Strip(), Qt::LeftButton, {}, QPoint(30, 10));
  EXPECT_EQ(f.colorTitles, std::vector<QString>{"Color Dialog#1"});
  EXPECT_EQ(f.colorPresets.back().Comment, "c1") << "the first press selected the second swatch";
}

TEST(CollectionEditing, SwatchClickPressesSelectRegions) {
  TCollectionFixture f;
  f.Fill(2);
  f.palette.show();
  // The click does two things: it selects swatch 1, and it has the host press "Select regions", so
  // that the next region can be drawn at once.
  QTest::mouseClick(f.palette.Strip(), Qt::LeftButton, {}, QPoint(30, 10));
  EXPECT_EQ(f.calls, std::vector<std::string>{"select regions"});
  EXPECT_EQ(f.palette.PressedButton(), 1);
  EXPECT_EQ(f.lbComment.text(), "c1");
}

TEST(CollectionEditing, PopupMenuEditsAndDeletesOnlyWithEntries) {
  TCollectionFixture f;
  // The menu items are brought up to date in answer to OnPopup, so the signal must be sent before
  // their state is read.
  const auto state = [&] {
    emit f.palette.OnPopup(QPoint());
    return std::vector<bool>{f.mnAdd->isEnabled(), f.mnEdit->isEnabled(), f.mnDelete->isEnabled()};
  };
  EXPECT_EQ(state(), (std::vector<bool>{true, false, false}));
  f.commands.AddPickedColor(0);
  EXPECT_EQ(state(), (std::vector<bool>{true, true, true}));

  f.colorsChosen.push_back(TChosenColor{1, 1, 1, "edited"});
  f.mnEdit->trigger();
  EXPECT_EQ(f.palette.List()[0]->Comment, "edited");
  f.mnDelete->trigger();
  EXPECT_TRUE(f.palette.IsEmpty());
  // The one queued colour went to the edit, so this Add is cancelled. Only its title shows that
  // the menu item reached the command.
  f.mnAdd->trigger();
  EXPECT_EQ(f.colorTitles.back(), "Color Dialog#0");
}

TEST(CollectionEditing, PickedColourIsAppendedWithRedInTheLowByte) {
  TCollectionFixture f;
  f.Fill(1);
  // Read from the low byte upwards, 0x00302010 is red 0x10 = 16, green 0x20 = 32 and blue 0x30 =
  // 48.
  f.commands.AddPickedColor(0x00302010u);
  ASSERT_EQ(f.palette.List().Count(), 2);
  EXPECT_EQ(*f.palette.List()[1], NewCollectionEntry(0x10, 0x20, 0x30, ""));
  EXPECT_EQ(f.palette.PressedButton(), 1);
  EXPECT_EQ(f.lbRGB.text(), "R:16, G:32, B:48");
}

TEST(CollectionEditing, ExtractTakesTheActiveRegionOfTheActiveDocument) {
  TCollectionFixture f;
  f.commands.ExtractColorFromImage();  // no document
  EXPECT_TRUE(f.palette.IsEmpty());

  // Left half one colour, right half another.
  TDocument document;
  document.Image = MakePicture(20, 10, [](int32_t x, int32_t) {
    // RGBTRIPLE lists blue first, so the right half is red 210, green 150, blue 90.
    return x < 10 ? RGBTRIPLE{30, 20, 10} : RGBTRIPLE{90, 150, 210};
  });
  f.activeDocument = &document;
  f.commands.ExtractColorFromImage();  // no mark
  auto left = std::make_unique<TRefRegion>();
  left->Rect = TRect{0, 0, 10, 10};
  left->Kind = rkColor;
  document.Regions.Add(std::move(left));
  f.commands.ExtractColorFromImage();  // a mark, but not an active one
  EXPECT_TRUE(f.palette.IsEmpty());

  auto right = std::make_unique<TRefRegion>();
  // The rectangle starts at x = 12, inside the right half, so no pixel of the left colour can
  // enter the result. Its kind differs from the first mark's: being active is what counts, not
  // being a colour mark.
  right->Rect = TRect{12, 2, 18, 8};
  right->Kind = rkWhite;
  right->Active = true;
  document.Regions.Add(std::move(right));
  f.commands.ExtractColorFromImage();
  ASSERT_EQ(f.palette.List().Count(), 1);
  EXPECT_EQ(*f.palette.List()[0], NewCollectionEntry(210, 150, 90, ""));
  EXPECT_TRUE(f.palette.Modified());
}

TEST(CollectionEditing, DefaultHostRunsTheColourChooser) {
  TFakeTexts texts;
  TMessageBoxes boxes(texts);
  TCollectionHost host = DefaultCollectionHost(nullptr, texts, boxes);
  QString title;
  // The handler has to be set up before ChooseColor, which returns only after the dialog is
  // closed. A failed ASSERT inside it leaves just the lambda, not the test.
  WhenModal([&](QWidget* modal) {
    auto* chooser = qobject_cast<TfrmColor*>(modal);
    ASSERT_NE(chooser, nullptr);
    title = chooser->windowTitle();
    // Without selecting the preset first, the typed digits would join the 1 already in the field
    // instead of replacing it.
    chooser->Field(TfrmColor::fRed)->selectAll();
    QTest::keyClicks(chooser->Field(TfrmColor::fRed), "200");
    chooser->Memo()->setPlainText("Brick\nwall");
    chooser->accept();
  });
  const auto chosen = host.ChooseColor("New colour", TChosenColor{1, 2, 3, "x"});
  EXPECT_EQ(title, "New colour");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->Red, 200);
  // Fields the user leaves alone return their preset. The memo's "\n" comes back as "\r\n", the
  // line break that collection comments use.
  EXPECT_EQ(chosen->Green, 2);
  EXPECT_EQ(chosen->Blue, 3);
  EXPECT_EQ(chosen->Comment, "Brick\r\nwall");

  WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_FALSE(host.ChooseColor("New colour", TChosenColor{}).has_value());
}

}  // namespace
