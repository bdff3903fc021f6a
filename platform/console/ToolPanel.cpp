/*
 * Hosts an ImGui window inside the engine's own UI, and holds the contents of two such panels.
 * Pointer and wheel events are only stored as they come. OnLate then feeds them to ImGui with the
 * keys and the time, and builds the frame by calling the derived class's Compose; Draw later turns
 * the finished lists into the engine's batches. Each panel has a context of its own, which must be
 * made current before ImGui is used, since ImGui works on one global context.
 */
#include "platform/console/ToolPanel.h"

#include <imgui.h>
#include <unistd.h>
#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <numeric>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/render/Batch.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/ui/Canvas.h"

namespace tandemere::console {

namespace {

using engine::Key;
using engine::Rect;
using engine::Vec2;

constexpr std::string_view kFont = "fonts/NotoSans-Bold.ttf";
constexpr float kFontSize = 36;
// Pairs what a key does in ImGui with the engine's key. The engine's number becomes the index into
// KeysDown, so it must be within that array. A is here for selecting all with Control.
constexpr std::pair<ImGuiKey, Key> kEditingKeys[] = {
    {ImGuiKey_Tab, Key::Tab},         {ImGuiKey_LeftArrow, Key::LeftArrow}, {ImGuiKey_RightArrow, Key::RightArrow},
    {ImGuiKey_UpArrow, Key::UpArrow}, {ImGuiKey_DownArrow, Key::DownArrow}, {ImGuiKey_Home, Key::Home},
    {ImGuiKey_End, Key::End},         {ImGuiKey_Delete, Key::Delete},       {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Enter, Key::Enter},     {ImGuiKey_Escape, Key::Escape},       {ImGuiKey_A, Key::A},
};

void ApplyStyle(ImGuiStyle& style) {
  // Scaling comes first because it multiplies the sizes already set; the values below are final
  // and would be tripled by it.
  style.ScaleAllSizes(3);
  style.WindowBorderSize = 0;
  style.WindowRounding = 28;
  style.FrameRounding = 16;
  style.FramePadding = {18, 14};
  style.ItemSpacing = {12, 10};
  style.Colors[ImGuiCol_WindowBg] = {0.17f, 0.13f, 0.21f, 0.92f};
  style.Colors[ImGuiCol_FrameBg] = style.Colors[ImGuiCol_Button] = {1, 1, 1, 0.12f};
  style.Colors[ImGuiCol_PlotLines] = {1, 0.85f, 0.3f, 1};
}

/// ImGui's first row is at v = 0, as a texture's is, so the rows are copied as they come.
std::shared_ptr<engine::Texture> BakeFont(ImFontAtlas& atlas, const std::string& file) {
  std::vector<uint8_t> bytes = core::ReadFileBytes(file);
  ImFontConfig config;
  // The vector owns the font's bytes, so the atlas must not free them. They need to last until
  // GetTexDataAsRGBA32, which builds the atlas.
  config.FontDataOwnedByAtlas = false;
  config.OversampleH = 1;
  // Leaves a gap between glyphs, so that filtering doesn't pick up a neighbor's edge.
  atlas.TexGlyphPadding = 2;
  atlas.AddFontFromMemoryTTF(bytes.data(), static_cast<int>(bytes.size()), kFontSize, &config);

  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
  engine::Image image(width, height);
  std::memcpy(image.Bytes().data(), pixels, image.Bytes().size());
  return std::make_shared<engine::Texture>(std::move(image), engine::Sampling{.Mipmaps = false});
}

/// Adds one of ImGui's lists. `to_canvas` starts from ImGui's own space.
void AddList(const ImDrawList& list, const engine::Mat4& to_canvas, engine::BatchStyle style,
             engine::BatchList& batches) {
  const auto place = [&](float x, float y) { return engine::TransformPoint(to_canvas, {x, y, 0}); };
  std::vector<engine::BatchVertex> vertices;
  // The vertices are converted once for the list; each command below then picks its own run of
  // indices, widened to 32 bits.
  for (const ImDrawVert& vertex : list.VtxBuffer) {
    vertices.push_back(
        {place(vertex.pos.x, vertex.pos.y), {vertex.uv.x, vertex.uv.y}, std::bit_cast<engine::Color32>(vertex.col)});
  }
  for (const ImDrawCmd& command : list.CmdBuffer) {
    const ImDrawIdx* first = list.IdxBuffer.Data + command.IdxOffset;
    const ImVec4& clip = command.ClipRect;
    // ImGui's clip holds left, top, right and bottom with y pointing down. The axis is flipped on
    // the way, so the bottom left (x, w) becomes the lower corner and the top right (z, y) the
    // upper.
    style.Clip = Rect::FromCorners(place(clip.x, clip.w), place(clip.z, clip.y));
    batches.Add(style, vertices, std::vector<uint32_t>(first, first + command.ElemCount));
  }
}

}  // namespace

ToolPanel::~ToolPanel() {
  // The test matters: DestroyContext takes null to mean the current context, which may be another
  // panel's.
  if (context_) ImGui::DestroyContext(context_);
}

void ToolPanel::CreateContext() {
  // The new context is made current at once, as the calls below act on whichever is current.
  ImGui::SetCurrentContext(context_ = ImGui::CreateContext());
  ImGuiIO& io = ImGui::GetIO();
  // Keeps ImGui from writing its window settings to a file.
  io.IniFilename = nullptr;
  for (const auto& [role, key] : kEditingKeys) io.KeyMap[role] = static_cast<int>(key);
  ApplyStyle(ImGui::GetStyle());
  font_texture_ = BakeFont(*io.Fonts, GetEngine().Content().FullPath(kFont));
}

void ToolPanel::PointAt(Vec2 pixel) {
  const std::optional<Vec2> point = engine::Canvas::RootOf(Object()).ScreenToLocal(Object(), pixel);
  // Turns the canvas's upward y into a distance from the panel's top left corner. With the left
  // edge at -50 and the top at 100, the local point (10, 70) becomes (60, 30). When the pixel has
  // no local point, the last position stays.
  if (point) pointer_ = {point->x - Area().X, Area().Max().y - point->y};
}

void ToolPanel::OnPointerDown(const engine::Pointer& pointer) {
  pressed_ = true;
  PointAt(pointer.Position);
}

void ToolPanel::OnDrag(const engine::Pointer& pointer) { PointAt(pointer.Position); }

void ToolPanel::OnWheel(float notches) {
  wheel_ = notches;
  // The wheel brings no position, and ImGui scrolls what lies under its pointer, so the pointer is
  // moved to the mouse first.
  PointAt(GetEngine().Get<engine::InputState>().MousePosition());
}

void ToolPanel::FeedInput(ImGuiIO& io) {
  const auto& input = GetEngine().Get<engine::InputState>();
  io.DisplaySize = {std::max(Area().Width, 0.0f), std::max(Area().Height, 0.0f)};
  // ImGui requires a time step above zero, so a frame without one still gets a tiny step.
  io.DeltaTime = std::max(Time().Unscaled().Delta, 1e-4f);
  io.MousePos = {pointer_.x, pointer_.y};
  io.MouseDown[0] = pressed_;
  // Taken and reset together, so a turn of the wheel scrolls one frame only.
  io.MouseWheel = std::exchange(wheel_, 0);
  for (const auto& [role, key] : kEditingKeys) io.KeysDown[static_cast<int>(key)] = input.IsCapturedKeyHeld(key);
  io.KeyCtrl = input.IsCapturedKeyHeld(Key::LeftControl) || input.IsCapturedKeyHeld(Key::RightControl);
  io.KeyShift = input.IsCapturedKeyHeld(Key::LeftShift) || input.IsCapturedKeyHeld(Key::RightShift);
  io.AddInputCharactersUTF8(input.TypedText().c_str());
}

void ToolPanel::CaptureKeyboard(bool captured) {
  // Passes on changes only, so a panel without the keyboard can call this in each frame and never
  // release what it didn't capture.
  if (std::exchange(has_keyboard_, captured) != captured)
    GetEngine().Get<engine::InputState>().SetKeyboardCaptured(captured);
}

// A panel that is switched off in the middle of typing must not keep the game's keys.
void ToolPanel::OnDisable() { CaptureKeyboard(false); }

void ToolPanel::OnLate() {
  // Returns before the context is created, so a panel that has never been shown costs no font
  // texture.
  if (HidesTree()) return CaptureKeyboard(false);
  if (!context_) CreateContext();
  // If baking the font threw, the context exists without a texture. The panel then stays blank and
  // the font isn't tried again.
  if (!font_texture_) return;
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  FeedInput(io);

  ImGui::NewFrame();
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::Begin("Panel", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
  // ImGui aborts on a frame that is left unfinished.
  core::Guarded([this] { Compose(); });
  ImGui::End();
  ImGui::Render();
  // ImGui updates this flag in NewFrame from the frame before, so the capture follows a text
  // field's focus one frame late.
  CaptureKeyboard(io.WantTextInput);
}

void ToolPanel::Draw(const engine::UiContext& context, engine::UiTarget& target) {
  if (!font_texture_) return;
  ImGui::SetCurrentContext(context_);
  // Null until this context has rendered a frame, hence the test in the loop.
  const ImDrawData* data = ImGui::GetDrawData();
  // The inverse of PointAt: with the same edges, ImGui's (60, 30) goes back to (10, 70).
  const engine::Mat4 to_local = engine::ComposeMatrix({Area().X, Area().Max().y, 0}, engine::kIdentity, {1, -1, 1});
  // The font's texture serves plain shapes too, since ImGui draws them with a white spot in its
  // atlas.
  const engine::BatchStyle style{.Texture = font_texture_.get(), .Transform = target.Transform, .Order = target.Order};
  for (int i = 0; data && i < data->CmdListsCount; ++i) {
    AddList(*data->CmdLists[i], context.Shown * to_local, style, target.Batches);
  }
}

namespace {

constexpr size_t kValuesShown = 120;
constexpr float kGraphHeightInLines = 1.5f;

}  // namespace

// The caption is the key: a new one appends a graph, a known one extends it. The scale is replaced
// by each call, so the latest one counts for the whole graph.
void ReadoutPanel::Plot(std::string_view caption, float value, float full_scale) {
  auto graph = std::ranges::find(graphs_, caption, &Graph::Caption);
  if (graph == graphs_.end()) graph = graphs_.insert(graph, {std::string(caption)});
  graph->FullScale = full_scale;
  graph->Values.push_back(value);
  if (graph->Values.size() > kValuesShown) graph->Values.erase(graph->Values.begin());
}

void ReadoutPanel::Compose() {
  if (!Text.empty()) ImGui::TextUnformatted(Text.c_str());
  // The names are bound by position, so they must follow the order of Graph's fields.
  for (const auto& [caption, full_scale, values] : graphs_) {
    const float peak = std::ranges::max(values);
    ImGui::Text("%s: %.1f, peak %.1f", caption.c_str(), values.back(), peak);
    // A peak above the given scale stretches the graph: with a scale of 60 and a peak of 75, the
    // top is 75.
    ImGui::PlotLines(("##" + caption).c_str(), values.data(), static_cast<int>(values.size()), 0, nullptr, 0,
                     std::max(full_scale, peak),
                     {ImGui::GetContentRegionAvail().x, kGraphHeightInLines * ImGui::GetFontSize()});
  }
}

namespace {

constexpr size_t kFramesShown = 120;
constexpr float kGraphMilliseconds = 50;
constexpr double kSecondsBetweenMemoryReads = 0.5;

double ResidentMegabytes() {
  double mapped_pages = 0;
  // Starts at 0 and keeps that value if the file can't be opened, so a failed read shows as 0 MB.
  double resident_pages = 0;
  std::ifstream("/proc/self/statm") >> mapped_pages >> resident_pages;
  return resident_pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

}  // namespace

void StatisticsOverlay::Compose() {
  const core::FrameClock& clock = Time().Unscaled();
  std::vector<float>& times = frame_milliseconds_;
  times.push_back(clock.Delta * 1000);
  if (times.size() > kFramesShown) times.erase(times.begin());
  // Limits the file access to about twice a second; the frames between show the stored figure.
  if (clock.Now - memory_read_at_ >= kSecondsBetweenMemoryReads) {
    memory_read_at_ = clock.Now;
    resident_megabytes_ = ResidentMegabytes();
  }

  // The list can't be empty here, as this frame's time has just been added.
  const float average = std::accumulate(times.begin(), times.end(), 0.0f) / static_cast<float>(times.size());
  const engine::RenderStatistics work = GetEngine().Get<engine::RenderSystem>().Statistics();
  ImGui::Text("%.0f fps, %.1f ms, worst %.0f", average > 0 ? 1000 / average : 0, average, std::ranges::max(times));
  // The fixed scale keeps graphs comparable from frame to frame: 25 ms reaches half the height,
  // and anything above 50 stays at the top.
  ImGui::PlotLines("##Frames", times.data(), static_cast<int>(times.size()), 0, nullptr, 0, kGraphMilliseconds,
                   {ImGui::GetContentRegionAvail().x, 2.5f * ImGui::GetFontSize()});
  ImGui::Text("Memory: %.0f MB", resident_megabytes_);
  ImGui::Text("%zu draws, %zu triangles", work.DrawCalls, work.Triangles);
  ImGui::Text("Listener: %s", AudioListener ? AudioListener->Object().Name().c_str() : "none");
}

}  // namespace tandemere::console
