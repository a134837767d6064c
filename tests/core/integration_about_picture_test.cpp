/*
 * Tests AboutPicture over a settings store on in-memory files, with a GBK code page and a picture
 * display that records the path it shows. The display refuses any path listed in its broken set.
 * Each test starts from a settings file with one config section and key, then calls StartUp,
 * Choose or RestoreDefault. Each test checks what is shown, which hint is returned and the exact
 * bytes left in the settings file.
 */
#include "integration/about_picture.h"

#include <gtest/gtest.h>

#include "integration/about_page.h"
#include "integration/addresses.h"
#include "testing/fake_files.h"
#include "testing/fake_integration.h"
#include "testing/iconv_codepage.h"

namespace tovanel::integration {
namespace {

class AboutPictureTest : public ::testing::Test {
 protected:
  // The folder ends with a backslash because the ini path and the other paths are built by
  // appending a file name to it.
  const std::string folder_ = "C:\\Tools\\";
  const std::string ini_ = folder_ + "tovan.ini";
  const std::string photo_ = "D:\\图片\\猫.jpg";
  testing::FakeFiles files_;
  testing::IconvCodePage gbk_;
  SettingsStore settings_{folder_, files_, gbk_};
  testing::FakePictureDisplay display_{files_};
  AboutPicture picture_{display_, settings_};

  void SetUp() override {
    files_.Put(photo_, "a picture");
    files_.Put(ini_, "[config]\r\ncb1=x\r\n");
  }
};

// A stored path that loads is shown, and StartUp returns the chosen-picture hint.
TEST_F(AboutPictureTest, StartUpShowsTheStoredPictureWithItsHint) {
  EXPECT_EQ(picture_.StartUp(photo_), kChosenPictureHint);
  EXPECT_EQ(display_.shown, photo_);
}

// An empty path, a missing file and a file that will not load all give the designed hint, with
// nothing shown.
TEST_F(AboutPictureTest, StartUpKeepsTheDesignedPictureSilentlyOtherwise) {
  display_.broken.insert(folder_ + "notes.txt");
  files_.Put(folder_ + "notes.txt", "text");
  for (std::string stored : {std::string(), folder_ + "gone.jpg", folder_ + "notes.txt"}) {
    EXPECT_EQ(picture_.StartUp(stored), kDesignedPictureHint) << stored;
    EXPECT_EQ(display_.shown, "") << stored;
  }
  // The stale path stays in the settings file.
  EXPECT_EQ(files_.Bytes(ini_), "[config]\r\ncb1=x\r\n");
}

// Choose shows the picture and appends a pic key after the keys already in the file. A new
// AboutPicture on the same settings reads that key back at its start.
TEST_F(AboutPictureTest, AChosenPictureIsStoredAtOnceAndShownAtTheNextStart) {
  EXPECT_TRUE(picture_.Choose(photo_));
  EXPECT_EQ(display_.shown, photo_);
  // Written now, in the file's encoding (GBK), beside the keys already there.
  EXPECT_EQ(files_.Bytes(ini_), "[config]\r\ncb1=x\r\npic=D:\\\xcd\xbc\xc6\xac\\\xc3\xa8.jpg\r\n");

  testing::FakePictureDisplay next_display{files_};
  AboutPicture next{next_display, settings_};
  EXPECT_EQ(next.StartUp(settings_.Load().picture_path), kChosenPictureHint);
  EXPECT_EQ(next_display.shown, photo_);
}

// A failed Choose returns false, leaves the earlier picture shown and leaves the settings file
// unchanged byte for byte.
TEST_F(AboutPictureTest, AFileThatDoesNotLoadChangesNothing) {
  ASSERT_TRUE(picture_.Choose(photo_));
  const std::string stored = files_.Bytes(ini_);
  const std::string broken = folder_ + "broken.jpg";
  files_.Put(broken, "xx");
  display_.broken.insert(broken);
  EXPECT_FALSE(picture_.Choose(broken));
  EXPECT_FALSE(picture_.Choose(folder_ + "missing.bmp"));
  EXPECT_EQ(display_.shown, photo_);
  EXPECT_EQ(files_.Bytes(ini_), stored);
}

// A failed write does not fail Choose; the picture is shown and the file keeps its old bytes.
TEST_F(AboutPictureTest, AFailedWriteLeavesTheNewPictureShownButNotStored) {
  files_.FailWritesTo(ini_);
  EXPECT_TRUE(picture_.Choose(photo_));
  EXPECT_EQ(display_.shown, photo_);
  EXPECT_EQ(files_.Bytes(ini_), "[config]\r\ncb1=x\r\n");
}

// RestoreDefault clears the display and writes an empty pic value, which the next start takes as
// no stored picture.
TEST_F(AboutPictureTest, RestoringTheDefaultStoresAnEmptyPath) {
  ASSERT_TRUE(picture_.Choose(photo_));
  EXPECT_TRUE(picture_.RestoreDefault());
  EXPECT_EQ(display_.shown, "");
  EXPECT_EQ(files_.Bytes(ini_), "[config]\r\ncb1=x\r\npic=\r\n");

  testing::FakePictureDisplay next_display{files_};
  AboutPicture next{next_display, settings_};
  EXPECT_EQ(next.StartUp(settings_.Load().picture_path), kDesignedPictureHint);
  EXPECT_EQ(next_display.shown, "");
}

// A failed write makes RestoreDefault return false, though the display is still cleared.
TEST_F(AboutPictureTest, RestoringReportsASettingsFileThatCannotBeWritten) {
  files_.FailWritesTo(ini_);
  EXPECT_FALSE(picture_.RestoreDefault());
  EXPECT_EQ(display_.shown, "");
}

TEST(Addresses, TheDemonstrationIsTheHelpPageBesideTheProgram) {
  EXPECT_EQ(DemonstrationPage("C:\\Program Files\\Tovanel\\"),
            "C:\\Program Files\\Tovanel\\help\\index.html");
}

// Entry 0's patterns must be every later entry's patterns, in order and joined by ";", and each
// later description must contain its own patterns.
TEST(PictureFileTypes, OfferEveryFormatTogetherFirstThenEachAlone) {
  std::string each;
  for (size_t i = 1; i < kPictureFileTypes.size(); ++i) {
    EXPECT_NE(kPictureFileTypes[i].description.find(kPictureFileTypes[i].patterns),
              std::string_view::npos);
    each += (i > 1 ? ";" : "") + std::string(kPictureFileTypes[i].patterns);
  }
  EXPECT_EQ(kPictureFileTypes[0].patterns, each);
}

}  // namespace
}  // namespace tovanel::integration
