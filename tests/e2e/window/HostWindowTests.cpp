/*
 * Starts the tandemere-c-host program on a virtual X display and against a service process, passes
 * it three prepared envelopes, and judges what it leaves behind: its exit code, the envelopes it
 * printed and two pictures. The window's capture must match the client's own screenshot, which
 * shows that the drawn frame reached the window. ReadPpm turns the capture over so that both
 * pictures share coordinates.
 */
#include <gmock/gmock.h>

#include <set>
#include <sstream>

#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/engine/render/Image.h"
#include "schemas/EnvelopeJson.h"
#include "tests/harness/HostProcess.h"
#include "tests/harness/ServiceProcess.h"

namespace tandemere::testing_support {
namespace {

using engine::Color32;
using engine::Image;

std::string Built(const std::string& name) { return core::JoinPath(core::ProgramFolder(), name); }

/// An X server with no screen, on a display number that it picks for itself.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    // The server writes its display number as its first line of output, once it is ready for
    // clients, so waiting for that line also waits for the start.
    const std::optional<std::string> number = server_.Output().Line(0, Deadline(HostProcess::kPatienceSeconds));
    if (!number) throw core::InvalidOperationError("The X server did not start: " + server_.Errors().Text());
    name_ = ":" + *number;
  }

  /// For $DISPLAY.
  const std::string& Name() const { return name_; }

 private:
  // `-displayfd 1` sends the chosen number to standard output, where the constructor reads it.
  ChildProcess server_{TD_XVFB, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "800x800x24"}, {}};
  std::string name_;
};

/// A binary PPM as the sample host writes it, top row first.
Image ReadPpm(const std::string& path) {
  const std::vector<uint8_t> bytes = core::ReadFileBytes(path);
  std::istringstream header(std::string(bytes.begin(), bytes.end()));
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  header >> magic >> width >> height >> maximum;
  // The header ends with a single whitespace byte after the maximum, and pixels follow at once.
  // For "P6\n360 600\n255\n" tellg gives 14, so the pixels start at 15.
  const size_t start = static_cast<size_t>(header.tellg()) + 1;
  // The size must match exactly, which keeps the indexing below within bounds: a 360x600 picture
  // has 648,000 bytes after its header.
  if (magic != "P6" || maximum != 255 || bytes.size() != start + 3 * static_cast<size_t>(width) * height) {
    throw core::FileError("Not a picture of the window: " + path);
  }
  Image image(width, height);
  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < width; ++x) {
      const uint8_t* rgb = &bytes[start + 3 * (static_cast<size_t>(row) * width + x)];
      // Image counts y from the bottom, so the file's row 0 becomes y = 599 in a picture 600 high.
      image.SetPixel(x, height - 1 - row, {rgb[0], rgb[1], rgb[2]});
    }
  }
  return image;
}

/// The share of pixels whose channels all lie within `tolerance` of the other picture's.
double ShareAlike(const Image& one, const Image& other, int tolerance) {
  // Both pictures must have the same size, since `other` is read at the coordinates of `one`; the
  // test asserts that first.
  int alike = 0;
  for (int y = 0; y < one.Height(); ++y) {
    for (int x = 0; x < one.Width(); ++x) {
      const Color32 a = one.GetPixel(x, y);
      const Color32 b = other.GetPixel(x, y);
      alike += std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance && std::abs(a.B - b.B) <= tolerance;
    }
  }
  return static_cast<double>(alike) / (one.Width() * one.Height());
}

size_t DistinctColours(const Image& image) {
  std::set<uint32_t> colours;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const Color32 c = image.GetPixel(x, y);
      // One number per colour without its alpha: (1, 2, 3) becomes 0x010203.
      colours.insert(static_cast<uint32_t>(c.R) << 16 | c.G << 8 | c.B);
    }
  }
  return colours.size();
}

TEST(HostWindow, TheHostsOwnX11WindowShowsThePlazaAtTheSizeItWasGiven) {
  // Locals are destroyed in reverse order, so the display, service and folder outlive the host
  // that uses them.
  const VirtualDisplay display;
  const ServiceProcess service;
  const TemporaryFolder folder;
  const std::string capture = core::JoinPath(folder.Path(), "window.ppm");
  const std::string screenshot = core::JoinPath(folder.Path(), "client.png");
  const std::string envelopes = Built("c-host-envelopes/");
  ChildProcess host("tandemere-c-host",
                    {"--service", service.Address(), "--size", "270x480", "--resize", "360x600", "--seconds", "3",
                     "--capture", capture, "--screenshot", screenshot, envelopes + "set_engine_config.bin",
                     envelopes + "set_sim_app_config.bin", envelopes + "join_plaza.bin"},
                    {{"DISPLAY", display.Name()}});
  // Everything below reads what the finished host left, so the test stops here if it failed or is
  // still running.
  ASSERT_EQ(host.Wait(2 * HostProcess::kPatienceSeconds), 0) << host.Errors().Text();

  std::vector<std::string> kinds;
  // The host has exited, so no line is worth waiting for; the loop ends at the first index without
  // one.
  for (size_t line = 0; const auto text = host.Output().Line(line, Deadline(0)); ++line) {
    const core::Node envelope = core::Node::Parse(schemas::EnvelopeToJson(core::FromHex(*text).value()));
    kinds.push_back(envelope["payload_type"].AsText());
    if (kinds.back() == "space_join_space_Response") {
      // A reply that carries no result counts as OK.
      EXPECT_EQ(envelope["payload"].Get<std::string>("result", "OK"), "OK") << envelope.ToString();
    }
  }
  // The loop above would also pass if no reply had come at all.
  EXPECT_THAT(kinds, ::testing::Contains("space_join_space_Response"));

  const Image window = ReadPpm(capture);
  // Saved before the checks, so that the picture is there to look at when one fails.
  window.SavePng(ScreenshotPath("host-window.png"));
  const Image drawn = Image::Decode(core::ReadFileBytes(screenshot));
  // The client followed the window to its new size.
  ASSERT_EQ(window.Width(), 360);
  // A wrong size ends the test before the pixels are compared.
  ASSERT_EQ(window.Height(), 600);
  ASSERT_EQ(drawn.Width(), 360);
  ASSERT_EQ(drawn.Height(), 600);

  // The window holds what the client drew, and that is the plaza: a blue sky above, the square's many colours below.
  EXPECT_GT(ShareAlike(window, drawn, 8), 0.98);
  // Near the left edge, in the middle and near the right edge, three rows from the top. White
  // would pass the first check but not the second, as its blue doesn't exceed its red.
  for (const int x : {10, 180, 350}) {
    const Color32 sky = window.GetPixel(x, window.Height() - 3);
    EXPECT_GT(sky.B, 200) << x;
    EXPECT_GT(sky.B, sky.R + 40) << x;
  }
  EXPECT_GT(DistinctColours(window), 5000u);
}

}  // namespace
}  // namespace tandemere::testing_support
