// Feeds arbitrary bytes to the settings reader and reads back every value it kept.
#include "core/base/config_file.h"
#include "fuzz/memory_file.h"

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile input;
    CConfigFile settings;
    settings.Open(input.Hold(data, size));
    for (size_t f = 0; f < settings.FolderNames().size(); ++f) {
        for (const CConfigValue& value : settings.FolderValues()[f]) {
            std::wstring text;
            ConfigGetStrW(settings, settings.FolderNames()[f], value.key, text);
        }
    }
    return 0;
}
