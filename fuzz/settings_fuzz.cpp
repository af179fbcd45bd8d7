// The small readers of what other users and runs leave in the settings folder and the
// clipboard, one chosen by the input's first byte, the rest of the input being the file:
//   0 the lock list "lock.xml", whose entries name files the program will delete;
//   1 another document's lock file, naming its holder (UTF-16, any user of a shared folder
//     writes it);
//   2 a clipboard text offered as a colour;
//   3 the recent files and folders as the settings file lists them;
//   4 the project window's settings;
//   5 the layer panel's presets;
//   6 the main window's settings as the program takes them into use;
//   7 the keyboard shortcuts "shortcut.xml";
//   8 the tool options window's settings, bound to plain values and copied into the drawing state.
// Each checks what its reader promises of what it accepts.
#include "core/base/config_file.h"
#include "core/base/mru.h"
#include "core/control/main_config.h"
#include "core/control/manga_control.h"
#include "core/control/manga_system.h"
#include "core/control/shortcut_file.h"
#include "core/fileio/lock_info.h"
#include "core/fileio/lock_user.h"
#include "core/panelviews/colour_texts.h"
#include "core/panelviews/layer_preset_codes.h"
#include "core/panelviews/tool_option_binding.h"
#include "core/panelviews/tool_option_table.h"
#include "core/project/project_window_config.h"
#include "fuzz/memory_file.h"
#include "fuzz/scratch_folder.h"

#include <cmath>
#include <fstream>
#include <string_view>

using namespace kiln;

namespace {

void LockList(const fuzz::ScratchFolder& scratch, std::string_view file) {
    std::ofstream(scratch.path() / "lock.xml", std::ios::binary)
        .write(file.data(), std::streamsize(file.size()));
    std::vector<std::wstring> list;
    CLockInfo().GetLockList(scratch.path(), list);
}

void Recent(const std::filesystem::path& file) {
    CConfigFile settings;
    settings.Open(file);
    for (const char* prefix : {"MRUFiles", "MRUFolders"}) {
        CMRU recent;
        recent.Initialize(&settings, 20, "Config", prefix);
        recent.Open();
        if (recent.count < 0 || recent.count > 20 || recent.entries.size() < size_t(recent.count))
            __builtin_trap();
        for (int i = 0; i < recent.count; ++i)
            if (recent.entries[size_t(i)].empty()) __builtin_trap();
    }
}

void ProjectWindow(const std::filesystem::path& file) {
    CConfigFile settings;
    settings.Open(file);
    (void)ReadProjectWindowConfig(settings);
}

void LayerPresets(const std::filesystem::path& file) {
    CConfigFile settings;
    settings.Open(file);
    TLayerPresets presets;
    ReadLayerPresets(settings, presets);
    // The labels the layer panel's menu shows, whatever kind and mask a slot names.
    for (int slot = 0; slot < kLayerPresetCount; ++slot) (void)LayerPresetLabel(presets, slot, true);
}

void MainWindow(const std::filesystem::path& file) {
    CMainConfig config;
    config.config.Open(file);
    CMangaSystem system;
    config.LoadConfig(&system, 1.0);
    if (config.JpegQuality < CMainConfig::kMinJpegQuality ||
        config.JpegQuality > CMainConfig::kMaxJpegQuality || config.ThumbWidth < 1 || config.TabletAPI < 0 ||
        config.TabletAPI > 2)
        __builtin_trap();
}

void Shortcuts(const std::filesystem::path& file) {
    const auto read = ReadShortcutFile(file);
    if (!read) return;
    for (const CShortcutPattern& pattern : *read)
        if (!pattern.Bound() && (pattern.ctrl || pattern.shift || pattern.alt)) __builtin_trap();
}

class CPlainControl : public CToolOptionControl {
public:
    double Value() const override { return value; }
    void SetValue(double v) override { value = v; }
    double value = 0;
};

// Every control shows a value it can show, and what reaches the drawing state is finite.
void ToolOptions(const std::filesystem::path& file) {
    CConfigFile settings;
    settings.Open(file);
    CMangaControl state;
    const std::span<const TOptionRow> rows = ToolOptionRows();
    std::vector<CPlainControl> controls(rows.size());
    CToolOptionBinding binding(rows, state,
                               [&](const TOptionRow& row) { return &controls[size_t(&row - rows.data())]; });
    binding.SetDefaults();
    binding.Read(settings, "ControlWindow");
    binding.UpdateTimer();
    for (size_t i = 0; i < rows.size(); ++i) {
        const TOptionRow& row = rows[i];
        const double value = controls[i].value;
        if (!std::isfinite(value)) __builtin_trap();
        if ((row.kind == TOptionKind::List || row.kind == TOptionKind::Spin) &&
            (value < row.low || value > row.high))
            __builtin_trap();
        if (row.kind == TOptionKind::State && !std::isfinite(row.get(state))) __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static fuzz::MemoryFile input;
    static fuzz::ScratchFolder scratch;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 9) {
    case 0:
        LockList(scratch, rest);
        scratch.Empty();
        break;
    case 1:
        if (ReadLockUser(input.Hold(data + 1, size - 1)).size() > kMaxLockFileBytes / 2) __builtin_trap();
        break;
    case 2:
        if (const auto offered = ParseClipboardColour(rest);
            offered && (offered->colour.a != 255 || offered->offer.size() != 7))
            __builtin_trap();
        break;
    case 3:
        Recent(input.Hold(data + 1, size - 1));
        break;
    case 4:
        ProjectWindow(input.Hold(data + 1, size - 1));
        break;
    case 5:
        LayerPresets(input.Hold(data + 1, size - 1));
        break;
    case 6:
        MainWindow(input.Hold(data + 1, size - 1));
        break;
    case 7:
        Shortcuts(input.Hold(data + 1, size - 1));
        break;
    default:
        ToolOptions(input.Hold(data + 1, size - 1));
        break;
    }
    return 0;
}
