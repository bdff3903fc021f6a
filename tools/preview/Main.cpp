/*
 * Turns the command line into PreviewOptions, lets a Studio take the pictures and saves them as
 * one PNG. Simple options are bound to fields, while those with a syntax of their own go through
 * callbacks that write to the same struct during parsing. The exit code reports more than
 * exceptions: a picture may be saved and the run still count as failed, because an error was
 * logged on the way.
 */
#include <CLI/CLI.hpp>
#include <atomic>
#include <cstdio>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "tools/preview/Studio.h"

namespace {

using namespace tandemere;
using Numbers = std::vector<float>;

/// Reads "1,2,3". `defaults` gives the count, and the values of those after the first `required`.
Numbers ParseNumbers(const std::string& text, size_t required, Numbers defaults) {
  // With 2 required and defaults 0,0,1,0, the text "25,15" gives 25,15,1,0. One number or five are
  // refused, as is a word that isn't a number.
  const std::vector<std::string> words = CLI::detail::split(text, ',');
  bool valid = words.size() >= required && words.size() <= defaults.size();
  for (size_t i = 0; valid && i < words.size(); ++i) valid = CLI::detail::lexical_cast(words[i], defaults[i]);
  if (!valid) throw CLI::ValidationError("\"" + text + "\" isn't a list of the right number of numbers");
  return defaults;
}

/// An option that may be repeated, whose value is handed to `take` as it is read.
void AddEach(CLI::App& app, const std::string& name, const std::string& help,
             const std::function<void(const std::string&)>& take) {
  // trigger_on_parse calls `take` at each occurrence and not once at the end. That is what lets an
  // option repeat, and it keeps --view and --camera in the order in which they were typed.
  app.add_option_function<std::string>(name, take, help)->trigger_on_parse();
}

void DeclareViews(CLI::App& app, preview::PreviewOptions& options) {
  // The callbacks keep a reference to `options` and run only when the line is parsed, so the
  // struct has to outlive the app.
  AddEach(app, "--view", "YAW,PITCH[,ZOOM[,RISE]] around the subject; yaw 0 is its front. Repeatable",
          [&](const std::string& text) {
            const Numbers n = ParseNumbers(text, 2, {0, 0, 1, 0});
            options.Viewpoints.emplace_back(preview::Orbit{n[0], n[1], n[2], n[3]});
          });
  AddEach(app, "--camera", "X,Y,Z,TARGET_X,TARGET_Y,TARGET_Z[,FIELD_OF_VIEW]. Repeatable",
          [&](const std::string& text) {
            const Numbers n = ParseNumbers(text, 6, {0, 0, 0, 0, 0, 0, 40});
            options.Viewpoints.emplace_back(preview::Shot{{n[0], n[1], n[2]}, {n[3], n[4], n[5]}, n[6]});
          });
  AddEach(app, "--size", "WIDTHxHEIGHT of each picture (400x500)", [&](const std::string& text) {
    if (std::sscanf(text.c_str(), "%dx%d", &options.Width, &options.Height) != 2)
      throw CLI::ValidationError("--size is WIDTHxHEIGHT");
  });
  // The sheet's layout divides by the number of columns, so zero must not get through.
  app.add_option("--columns", options.Columns, "Pictures in a row (4)")->check(CLI::PositiveNumber);
}

void DeclareLooks(CLI::App& app, preview::PreviewOptions& options) {
  app.add_option("--clip", options.Clip, "An animation clip to pose the subjects with");
  // A list option would otherwise swallow the words after it; this way "--time 0,0.5 a.glb" leaves
  // a.glb to be a subject.
  app.add_option("--time", options.Times, "Seconds into the clip and the particle systems: 0,0.25,0.5")
      ->delimiter(',')
      ->allow_extra_args(false);
  app.add_option("--skin", options.Skin, "The skin colour: #rrggbb or a name from the palette");
  app.add_option("--own", options.Own, "The parts' own colours, taken in turn: coral,denim")
      ->delimiter(',')
      ->allow_extra_args(false);
  app.add_option("--material", options.Material, "A material to use in place of all others");
  AddEach(app, "--shape", "NAME=WEIGHT of a blend shape, from 0 to 100. Repeatable", [&](const std::string& text) {
    const size_t equals = text.find('=');
    // "Stout=40" gives 40 and a bare "Stout" gives 100, since substr up to npos takes the whole
    // text as the name. A name given again replaces its earlier weight.
    options.BlendShapes[text.substr(0, equals)] =
        equals == std::string::npos ? 100 : ParseNumbers(text.substr(equals + 1), 1, {0})[0];
  });
  AddEach(app, "--sun", "PITCH,YAW of the light, for a subject that has none (48,150)", [&](const std::string& text) {
    const Numbers n = ParseNumbers(text, 2, {0, 0});
    options.Sun = {n[0], n[1], 0};
  });
  // The leading "!" makes this a negative flag: giving it sets Floor to false.
  app.add_flag("!--no-floor", options.Floor, "Leaves out the floor that small subjects stand on");
}

}  // namespace

int main(int argc, char** argv) {
  preview::PreviewOptions options;
  CLI::App app(
      "Renders models, templates and scenes of the baked content to one PNG: each subject at each time from each "
      "viewpoint.");
  app.add_option("subjects", options.Subjects,
                 "Content paths; a+b shows several together, and a+b@Head hangs b from a bone of a")
      ->required();
  app.add_option("-o,--output", options.Output, "The PNG to write (preview.png)");
  app.add_option("--content", options.ContentFolder, "The baked content, if not this build's");
  DeclareViews(app, options);
  DeclareLooks(app, options);
  CLI11_PARSE(app, argc, argv);
  // Filled in only after parsing, because --view and --camera append; a default put there earlier
  // would be drawn in addition to them.
  if (options.Viewpoints.empty()) options.Viewpoints = {preview::Orbit{25, 15}};

  // A shader that doesn't compile, for one, is only logged.
  std::atomic<bool> faulty = false;
  // Subscribed before the studio is made, so that errors during its start count as well. The
  // handler may run on any thread, hence the atomic.
  const core::Subscription listening = core::Log::SubscribeAnyThread([&](const core::LogLine& line) {
    if (line.Kind == core::LogKind::Error || line.Kind == core::LogKind::Exception) faulty = true;
  });
  try {
    preview::Studio(options).Shoot().SavePng(options.Output);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  // Reached with the PNG already saved, so a faulty picture can still be looked at.
  return faulty ? 1 : 0;
}
