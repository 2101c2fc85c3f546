// A photograph's metadata through tintora-cli, read back with exiftool: a
// camera JPEG with EXIF, GPS, XMP, IPTC, a thumbnail and an Adobe RGB
// profile, corrected and saved as JPEG and TIFF, keeps every tag except the
// sizes, the orientation and the thumbnail, and the profile byte for byte; a
// picture with orientation 6 opens upright and is saved upright with
// orientation 1; a damaged EXIF block is dropped and the rest kept. Skipped
// where exiftool (libimage-exiftool-perl) is missing.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/PixelRoutines.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/support/IccProfiles.h"
#include "tests/support/Pictures.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kWidth = 300, kHeight = 200;
// The white window and the black corner of the photograph-like picture.
const std::string kMarks = " --white 250,2,290,18 --black 2,192,12,198";

using TTags = std::map<std::string, std::string>;

class MetadataRoundTripTest : public testing::Test {
 protected:
  MetadataRoundTripTest() : folder_("metadata") {}

  void SetUp() override {
    if (!HasCommand("exiftool")) GTEST_SKIP() << "exiftool is not installed (libimage-exiftool-perl)";
    profile_ = MakeIccProfile("Adobe RGB (1998)");
    std::ofstream(File("adobe.icc"), std::ios::binary)
        .write(reinterpret_cast<const char*>(profile_.data()), std::streamsize(profile_.size()));
    ASSERT_EQ(MakeFlatPicture(160, 120, {128, 128, 128})->SaveToFile(File("thumb.jpg"), nullptr, nullptr, {}),
              0);
  }

  std::string File(const std::string& name) const { return (folder_.Path() / name).string(); }

  // The photograph as a camera writes it, held turned by `orientation`.
  void MakeCameraJpeg(const std::string& name, int orientation, int32_t width = kWidth,
                      int32_t height = kHeight) {
    ASSERT_EQ(MakePhotoLikePicture(width, height, 1)->SaveToFile(File(name), nullptr, nullptr, {}), 0);
    const TRun tagged = Shell(
        "exiftool -q -overwrite_original -Make=Canon '-Model=Canon EOS 5D Mark IV' "
        "'-DateTimeOriginal=2021:06:05 14:03:22' -ExposureTime=1/250 -FNumber=8 -ISO=200 -FocalLength=35 "
        "'-LensModel=EF35mm f/2 IS USM' '-Artist=A. Photographer' '-Copyright=(c) A. Photographer' "
        "-GPSLatitude=48.8584 -GPSLatitudeRef=N -GPSLongitude=2.2945 -GPSLongitudeRef=E -GPSAltitude=35 "
        "'-XMP-dc:Title=Old bridge' -XMP-dc:Subject=bridge -XMP-dc:Subject=river -IPTC:Keywords=bridge "
        "-IPTC:City=Paris -ExifImageWidth=" +
        std::to_string(width) + " -ExifImageHeight=" + std::to_string(height) +
        " -Orientation#=" + std::to_string(orientation) + " " + Quoted("-ICC_Profile<=" + File("adobe.icc")) +
        " " + Quoted("-ThumbnailImage<=" + File("thumb.jpg")) + " " + Quoted(File(name)));
    ASSERT_EQ(tagged.Status, 0) << tagged.Err;
  }

  TRun Cli(const std::string& arguments) { return Shell(Quoted(TINTORA_CLI) + " " + arguments); }

  // Every tag exiftool reads, "Group:Tag" to its value, without those of the
  // file system and of exiftool itself.
  TTags Tags(const std::string& name) {
    const TRun run = Shell("exiftool -args -G1 -n -a " + Quoted(File(name)));
    EXPECT_EQ(run.Status, 0) << run.Err;
    TTags tags;
    std::istringstream lines(run.Out);
    std::string line;
    while (std::getline(lines, line)) {
      const size_t equals = line.find('=');
      if (line.rfind("-", 0) != 0 || equals == std::string::npos) continue;
      const std::string key = line.substr(1, equals - 1);
      bool skipped = false;
      for (const char* group : {"System:", "File:", "ExifTool:", "Composite:"})
        skipped |= key.rfind(group, 0) == 0;
      if (!skipped) tags[key] = line.substr(equals + 1);
    }
    return tags;
  }

  std::vector<uint8_t> Profile(const std::string& name) {
    return ReadBytes(Shell("exiftool -b -ICC_Profile " + Quoted(File(name))).Out);
  }
  static std::vector<uint8_t> ReadBytes(const std::string& text) { return {text.begin(), text.end()}; }

  TScratch folder_;
  std::vector<uint8_t> profile_;
};

TEST_F(MetadataRoundTripTest, ACorrectedCameraJpegKeepsEveryTagInJpegAndTiff) {
  MakeCameraJpeg("camera.jpg", 1);
  const TTags camera = Tags("camera.jpg");
  ASSERT_EQ(camera.at("IFD0:Make"), "Canon");
  ASSERT_EQ(camera.at("GPS:GPSLatitude"), "48.8584");
  ASSERT_EQ(Profile("camera.jpg"), profile_);

  // What may differ: the thumbnail (made anew), and in TIFF the tags of its
  // own pixels, its resolution and the JPEG's JFIF and YCbCr positioning.
  const std::set<std::string> renewed = {"IFD1:ThumbnailImage", "IFD1:ThumbnailLength",
                                         "IFD1:ThumbnailOffset"};
  for (const char* format : {"jpg", "tif"}) {
    SCOPED_TRACE(format);
    const std::string out = std::string("corrected.") + format;
    const TRun run = Cli("correct " + Quoted(File("camera.jpg")) + " " + Quoted(File(out)) + kMarks);
    ASSERT_EQ(run.Status, 0) << run.Err;
    const TTags saved = Tags(out);
    const bool tiff = std::string(format) == "tif";
    for (const auto& [key, value] : camera) {
      if (renewed.count(key)) continue;
      if (tiff &&
          (key.rfind("IFD1:", 0) == 0 || key.rfind("JFIF:", 0) == 0 || key == "IFD0:XResolution" ||
           key == "IFD0:YResolution" || key == "IFD0:ResolutionUnit" || key == "IFD0:YCbCrPositioning"))
        continue;
      const auto found = saved.find(key);
      if (found == saved.end()) {
        ADD_FAILURE() << key << " is missing";
      } else {
        EXPECT_EQ(found->second, value) << key;
      }
    }
    EXPECT_EQ(Profile(out), profile_);
    if (!tiff) {
      EXPECT_NE(saved.at("IFD1:ThumbnailImage"), camera.at("IFD1:ThumbnailImage"));
    }
  }
}

TEST_F(MetadataRoundTripTest, APortraitWithOrientationSixOpensUprightAndIsSavedUprightWithOrientationOne) {
  // Stored as the camera saw it, 300 x 200, to be turned 90 degrees clockwise.
  MakeCameraJpeg("portrait.jpg", 6);
  const TRun info = Cli("info " + Quoted(File("portrait.jpg")));
  ASSERT_EQ(info.Status, 0) << info.Err;
  EXPECT_NE(info.Out.find("width: 200\nheight: 300\n"), std::string::npos) << info.Out;
  EXPECT_NE(info.Out.find("orientation: 6 (applied: turned by 90 degrees clockwise)\n"), std::string::npos);
  EXPECT_NE(info.Out.find("colour profile: Adobe RGB (1998)\n"), std::string::npos);

  // The marks lie on the upright picture: the white window is now at the right bottom.
  const TRun run = Cli("correct " + Quoted(File("portrait.jpg")) + " " + Quoted(File("upright.jpg")) +
                       " --white 182,250,198,290 --black 2,2,8,12");
  ASSERT_EQ(run.Status, 0) << run.Err;
  const TTags saved = Tags("upright.jpg");
  EXPECT_EQ(saved.at("IFD0:Orientation"), "1");
  EXPECT_EQ(saved.at("ExifIFD:ExifImageWidth"), "200");
  EXPECT_EQ(saved.at("ExifIFD:ExifImageHeight"), "300");
  TDIBImage upright;
  ASSERT_EQ(upright.LoadFromFile(File("upright.jpg")), 0);
  EXPECT_EQ(upright.Width(), 200);
  EXPECT_EQ(upright.Height(), 300);

  // Without the correction the pixels are the stored ones turned clockwise.
  ASSERT_EQ(Cli("convert " + Quoted(File("portrait.jpg")) + " " + Quoted(File("turned.bmp"))).Status, 0);
  TDIBImage stored, turned;
  ASSERT_EQ(stored.LoadFromFile(File("portrait.jpg")), 0);
  ASSERT_EQ(turned.LoadFromFile(File("turned.bmp")), 0);
  std::unique_ptr<TDIBImage> expected;
  ASSERT_EQ(Rotate(stored, expected, 0, nullptr), prOk);
  EXPECT_TRUE(SamePixels(turned, *expected));
}

TEST_F(MetadataRoundTripTest, ADamagedExifBlockIsDroppedAndThePictureOpensAndSavesWithTheRest) {
  MakeCameraJpeg("camera.jpg", 1);
  // The byte order of the EXIF block's TIFF header made unreadable.
  std::ifstream in(File("camera.jpg"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t exif = bytes.find(std::string("Exif\0\0", 6));
  ASSERT_NE(exif, std::string::npos);
  bytes[exif + 6] = 'X';
  bytes[exif + 7] = 'X';
  std::ofstream(File("damaged.jpg"), std::ios::binary) << bytes;

  const TRun run = Cli("correct " + Quoted(File("damaged.jpg")) + " " + Quoted(File("saved.jpg")) + kMarks);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Err.find("damaged.jpg"), std::string::npos) << run.Err;
  const TTags saved = Tags("saved.jpg");
  for (const auto& [key, value] : saved) EXPECT_NE(key.rfind("IFD0:", 0), 0u) << key << " came along";
  EXPECT_EQ(saved.count("ExifIFD:DateTimeOriginal"), 0u);
  EXPECT_EQ(saved.at("XMP-dc:Title"), "Old bridge");
  EXPECT_EQ(saved.at("IPTC:City"), "Paris");
  EXPECT_EQ(Profile("saved.jpg"), profile_);
}

}  // namespace
