// Open collection and Save collection as with their dialogs and question,
// the collection at start-up (the starter collection at a first start) and
// at shutdown.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <filesystem>

#include "collections/StarterCollection.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "shell/CollectionStartup.h"
#include "shell/SettingsStore.h"
#include "tests/shell/SettingsTestHome.h"
#include "tests/shell/collectioncommands/CollectionFixture.h"

namespace {

namespace fs = std::filesystem;

// A collection file of `count` entries made by another fixture.
std::string WriteCollection(const TCollectionFixture& where, const std::string& name, int count) {
  // A separate fixture writes the file, so the caller's palette, name and logs stay untouched.
  // Only the temporary folder of `where` is used, which must live as long as the file is needed.
  TCollectionFixture maker;
  maker.Fill(count);
  const std::string path = where.File(name);
  EXPECT_TRUE(maker.commands.SaveCollectionFile(path));
  return path;
}

// The commands keep a chosen folder with a slash at its end, and the comparisons need the same
// form.
QString FolderOf(const std::string& path) {
  return QString::fromStdString(fs::path(path).parent_path().string() + "/");
}

TEST(CollectionDialogs, OpenAsksAboutAChangedCollectionAndSavesItFirst) {
  TCollectionFixture f;
  const std::string other = WriteCollection(f, "Other.col", 4);
  f.Fill(2);
  // Makes three entries and marks the collection as modified, which is what triggers the question.
  f.commands.AddPickedColor(0);
  f.commands.SetCollectionDirectory("/start/here/");
  f.answerYes = true;
  const std::string saved = f.File("Saved.col");
  f.filesToSave.push_back(QString::fromStdString(saved));
  f.filesToOpen.push_back(QString::fromStdString(other));
  f.commands.OpenCollection();

  EXPECT_EQ(f.questions, std::vector<QString>{f.Common(1)});
  EXPECT_EQ(f.calls, (std::vector<std::string>{"save", "open"}));
  // The save dialog starts in the directory set above. The open dialog starts in the folder of the
  // file just saved, because saving moves the current directory there.
  EXPECT_EQ(f.dialogFolders, (std::vector<QString>{"/start/here/", FolderOf(saved)}));
  TCollectionFixture back;
  ASSERT_TRUE(back.commands.LoadCollectionFile(saved));
  // Three entries in the saved file and four in the palette show that the changed collection was
  // written before the other one replaced it.
  EXPECT_EQ(back.palette.List().Count(), 3);
  EXPECT_EQ(f.palette.List().Count(), 4);
  EXPECT_EQ(f.commands.CollectionFileName(), other);
  EXPECT_EQ(f.palette.toolTip(), "Other.col");
  EXPECT_FALSE(f.palette.Modified());
}

TEST(CollectionDialogs, OpenGoesOnWhenTheSaveIsDeclinedOrCancelled) {
  // On No, the save dialog does not appear. On Yes, it does, but filesToSave is empty and so it is
  // cancelled. Either way opening continues and the changed entries are replaced by the single one
  // of Other.col.
  for (const bool yes : {false, true}) {
    TCollectionFixture f;
    const std::string other = WriteCollection(f, "Other.col", 1);
    f.Fill(2);
    f.palette.SetModified(true);
    f.answerYes = yes;  // Yes, but then the save dialog is cancelled
    f.filesToOpen.push_back(QString::fromStdString(other));
    f.commands.OpenCollection();
    EXPECT_EQ(f.calls, yes ? (std::vector<std::string>{"save", "open"}) : std::vector<std::string>{"open"});
    EXPECT_EQ(f.palette.List().Count(), 1);
  }
  // Unchanged: no question; a cancelled dialog changes nothing.
  TCollectionFixture f;
  // Fill leaves the collection unmodified, and with filesToOpen empty the open dialog is
  // cancelled.
  f.Fill(2);
  f.commands.SetCollectionFileName(f.File("Mine.col"));
  f.commands.OpenCollection();
  EXPECT_TRUE(f.questions.empty());
  EXPECT_EQ(f.palette.List().Count(), 2);
  EXPECT_EQ(f.commands.CollectionFileName(), f.File("Mine.col"));
}

TEST(CollectionDialogs, ChosenFolderIsKeptAlsoWhenTheLoadFails) {
  TCollectionFixture f;
  fs::create_directories(f.File("sub"));
  const std::string damaged = f.File("sub/Damaged.col");
  QFile file(QString::fromStdString(damaged));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The text is longer than the 32-byte header, so loading fails on the signature (38) and not on
  // a file that is too short (24).
  file.write("not a collection at all, longer than a header is");
  file.close();
  f.filesToOpen.push_back(QString::fromStdString(damaged));
  f.commands.OpenCollection();
  // The folder follows the user's choice, whether or not the file in it could be loaded.
  EXPECT_EQ(f.commands.CollectionDirectory(), f.File("sub") + "/");
  EXPECT_EQ(f.errors, std::vector<QString>{f.Common(38)});
}

TEST(CollectionDialogs, SaveAsWritesTheChosenFile) {
  TCollectionFixture f;
  f.Fill(2);
  f.palette.SetModified(true);
  // Nothing is queued, so the dialog is cancelled: the collection stays modified and no directory
  // is taken over.
  f.commands.SaveCollectionAs();  // cancelled
  EXPECT_TRUE(f.palette.Modified());
  EXPECT_EQ(f.commands.CollectionDirectory(), "");

  const std::string path = f.File("As.col");
  f.filesToSave.push_back(QString::fromStdString(path));
  f.commands.SaveCollectionAs();
  EXPECT_TRUE(fs::exists(path));
  EXPECT_FALSE(f.palette.Modified());
  EXPECT_EQ(f.commands.CollectionFileName(), path);
  EXPECT_EQ(f.commands.CollectionDirectory(), FolderOf(path).toStdString());
}

TEST(CollectionExit, SavesUnderTheCurrentNameWithoutAQuestion) {
  TCollectionFixture f;
  const std::string path = WriteCollection(f, "Mine.col", 1);
  ASSERT_TRUE(f.commands.LoadCollectionFile(path));
  // SaveCollectionOnExit is left at its default. With a current name and a change, exit then
  // writes the file without a question or dialog, and the file grows from one entry to two.
  f.commands.AddPickedColor(RGB(1, 2, 3));
  f.commands.SaveOnExit();
  EXPECT_TRUE(f.questions.empty());
  EXPECT_TRUE(f.calls.empty());
  TCollectionFixture back;
  ASSERT_TRUE(back.commands.LoadCollectionFile(path));
  EXPECT_EQ(back.palette.List().Count(), 2);
}

TEST(CollectionExit, AsksAboutAChangedCollectionOtherwise) {
  struct TCase {
    bool SaveOnExit;
    bool HasName;
    bool Modified;
    bool Asked;
  };
  // A question needs a change, plus either the setting switched off or no file name to save under.
  // The case with all three true is the silent save tested above.
  const TCase cases[] = {
      {false, true, true, true},
      {true, false, true, true},
      {false, true, false, false},
      {true, false, false, false},
  };
  for (const TCase& c : cases) {
    TCollectionFixture f;
    const std::string path = WriteCollection(f, "Mine.col", 1);
    const auto before = fs::last_write_time(path);
    if (c.HasName) {
      ASSERT_TRUE(f.commands.LoadCollectionFile(path));
    }
    if (c.Modified) f.commands.AddPickedColor(0);
    f.config.SaveCollectionOnExit = c.SaveOnExit;
    // The answer is Yes in every case, so New.col appears exactly when the question was asked.
    f.answerYes = true;
    f.filesToSave.push_back(QString::fromStdString(f.File("New.col")));
    f.commands.SaveOnExit();
    EXPECT_EQ(f.questions.size(), c.Asked ? 1u : 0u) << c.SaveOnExit << c.HasName << c.Modified;
    EXPECT_EQ(fs::exists(f.File("New.col")), c.Asked);
    // Mine.col must not be written even when it is the current file: with the setting off, the
    // answer Yes leads to the save dialog and the new name.
    EXPECT_EQ(fs::last_write_time(path), before) << "only saved as";
  }
}

TEST(CollectionExit, FailedSaveUnderTheCurrentNameStillOffersSaveAs) {
  TCollectionFixture f;
  f.Fill(1);
  // The folder "gone" is never made, so saving under the current name fails. Exit then shows the
  // error and goes on to the question, so the changes can still be saved elsewhere.
  f.commands.SetCollectionFileName(f.File("gone/Mine.col"));
  f.commands.AddPickedColor(0);
  f.answerYes = true;
  f.filesToSave.push_back(QString::fromStdString(f.File("Rescue.col")));
  f.commands.SaveOnExit();
  EXPECT_EQ(f.errors, std::vector<QString>{f.Common(25)});
  EXPECT_EQ(f.questions, std::vector<QString>{f.Common(1)});
  EXPECT_TRUE(fs::exists(f.File("Rescue.col")));
}

// Adds a stand-alone program folder with a starter file and the path of a user folder, which is
// left uncreated so that the start-up code has to make it.
struct TStartFixture : TCollectionFixture {
  TStartFixture() {
    program = File("program/Collection/Starter.col");
    fs::create_directories(fs::path(program).parent_path());
    TPaletteList starter;
    FillStarterCollection(starter);
    starterCount = starter.Count();
    EXPECT_TRUE(starter.SaveToFile(program));
    // The starter file is made read-only, like an installed one. The user's copy must still be
    // writable, since a later save goes to it.
    fs::permissions(program, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    user = File("user/Collection");
  }
  std::string program;
  std::string user;
  int starterCount = 0;
};

TEST(CollectionStartup, FirstStartLoadsACopyOfTheStarterCollection) {
  TStartFixture f;
  // The arguments are the stored file name (none), the user's collection folder, whether this is a
  // first start, and the shipped starter file.
  f.commands.LoadAtStartup("", f.user, true, f.program);
  const std::string copy = f.user + "/Starter.col";
  EXPECT_EQ(f.commands.CollectionFileName(), copy);
  EXPECT_EQ(f.palette.List().Count(), f.starterCount);
  EXPECT_EQ(f.palette.PressedButton(), 0);
  EXPECT_FALSE(f.palette.Modified());
  EXPECT_EQ(f.palette.toolTip(), "Starter.col");
  EXPECT_FALSE(f.lbRGB.text().isEmpty());

  // Saving on exit goes to the user's copy, never to the shipped file.
  const auto shipped = fs::last_write_time(f.program);
  // The change is needed, because an unmodified collection would not be saved and the check on the
  // shipped file would prove nothing.
  f.commands.AddPickedColor(0);
  f.commands.SaveOnExit();
  EXPECT_EQ(fs::last_write_time(f.program), shipped);
  TCollectionFixture back;
  ASSERT_TRUE(back.commands.LoadCollectionFile(copy));
  EXPECT_EQ(back.palette.List().Count(), f.starterCount + 1);

  // Another first start (the settings were lost) keeps the user's copy.
  TStartFixture again;
  // This fixture has its own fresh starter file but shares the user folder of `f`. The extra entry
  // in the count shows that the existing copy was loaded and not overwritten. `f` must stay alive,
  // since its temporary folder goes with it.
  again.user = f.user;
  again.commands.LoadAtStartup("", again.user, true, again.program);
  EXPECT_EQ(again.palette.List().Count(), f.starterCount + 1);
}

// The language names its starter collection; a German first start copies
// and loads the German one under its own name.
TEST(CollectionStartup, TheLanguageChoosesItsStarterCollection) {
  TCollectionFixture f;
  const std::string shipped = ProgramDataFolder() + "Collection/";
  f.texts.Set("Locale", 2, "Starter-de.col");
  EXPECT_EQ(ShippedStarterCollection(f.texts), shipped + "Starter-de.col");
  // Only a plain name of an existing file in the shipped folder is taken. The third name does lead
  // to a real file, but is refused for its folder part. Each of the four ends at Starter.col.
  for (const char* other : {"Starter.col", "Missing.col", "../Collection/Starter-de.col", "-"}) {
    f.texts.Set("Locale", 2, other);
    EXPECT_EQ(ShippedStarterCollection(f.texts), shipped + "Starter.col") << other;
  }
  f.texts.Set("Locale", 2, "Starter-de.col");
  const std::string user = f.File("deutsch/Collection");
  f.commands.LoadAtStartup("", user, true, ShippedStarterCollection(f.texts));
  EXPECT_EQ(f.commands.CollectionFileName(), user + "/Starter-de.col");
  // The expected entries are generated afresh for "de", so the test also notices when the shipped
  // German file no longer matches its source.
  TPaletteList german;
  FillStarterCollection(german, "de");
  ASSERT_EQ(f.palette.List().Count(), german.Count());
  EXPECT_EQ(f.palette.List()[0]->Comment, german[0]->Comment);
}

TEST(CollectionStartup, StarterFromTheProgramFolderItselfIsUsedInPlace) {
  TStartFixture f;
  const std::string folder = fs::path(f.program).parent_path().string();
  // The user folder and the folder of the shipped file are the same here, so there is nothing to
  // copy. The file is used where it is and still counts as the user's copy.
  const TStarterFile file = StarterCollectionFile(folder, f.program);
  EXPECT_EQ(fs::path(file.Path), fs::path(f.program));
  EXPECT_TRUE(file.UserCopy);
}

TEST(CollectionStartup, StarterThatCannotBeCopiedIsShownWithoutAFileName) {
  TStartFixture f;
  // The collection folder lies under a file, so it cannot be made.
  QFile blocker(QString::fromStdString(f.File("blocker")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  f.commands.LoadAtStartup("", f.File("blocker/Collection"), true, f.program);
  // The entries come from the shipped file, but the name stays empty. A later exit therefore has
  // to ask for a file and cannot write to the shipped one.
  EXPECT_EQ(f.palette.List().Count(), f.starterCount);
  EXPECT_EQ(f.commands.CollectionFileName(), "");
  EXPECT_TRUE(f.errors.empty());
}

TEST(CollectionStartup, LaterStartsLoadTheStoredNameOnly) {
  TStartFixture f;
  // With the first-start flag off, an empty stored name means an empty palette: the starter is
  // neither loaded nor copied. The user folder is still taken as the current directory.
  f.commands.LoadAtStartup("", f.user, false, f.program);
  EXPECT_TRUE(f.palette.IsEmpty());
  EXPECT_FALSE(fs::exists(f.user + "/Starter.col"));
  EXPECT_EQ(f.commands.CollectionDirectory(), f.user);

  const std::string mine = WriteCollection(f, "Mine.col", 2);
  f.commands.LoadAtStartup(mine, f.user, false, f.program);
  EXPECT_EQ(f.palette.List().Count(), 2);
  EXPECT_EQ(f.commands.CollectionFileName(), mine);

  // An empty folder becomes the program's collection folder, made if missing.
  f.commands.LoadAtStartup(mine, "", false, f.program);
  EXPECT_EQ(f.commands.CollectionDirectory(), DefaultPaletteDirectory());
  EXPECT_TRUE(QDir(QString::fromStdString(DefaultPaletteDirectory())).exists());
}

TEST(CollectionStartup, FirstStartIsAStoreWithoutAnyCollectionName) {
  // The store outlives a single test, so it is emptied before the first check, between the two
  // ways of writing, and at the end.
  ClearTestStore();
  EXPECT_FALSE(CollectionFileNameStored());
  // An empty name counts as stored too. A user who quit without a collection therefore does not
  // get the starter collection again.
  WriteDirectories("", "", "");
  EXPECT_TRUE(CollectionFileNameStored());
  ClearTestStore();
  ASSERT_TRUE(Registry::WriteString("DirSection", "PaletteFileName", "/a/b.col"));
  EXPECT_TRUE(CollectionFileNameStored());
  ClearTestStore();
}

}  // namespace
