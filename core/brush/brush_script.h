#pragma once
// The settings every script brush shares (the folder of the script files, the language code
// handed to scripts, the preview flag) and the making of a script brush from its script: the
// parameters it declares, whether it uses the ruler's base point and its default size.
#include <filesystem>
#include <string>

struct lua_State;

namespace kiln {

class CBrushInfo;

class CBrushScript {
public:
    CBrushScript() = delete;

    // The script folder, with its trailing separator; the brush panel sets it at start-up.
    static void SetRoot(const std::wstring& root) { s_root = root; }
    static const std::wstring& GetRoot() { return s_root; }
    // The file of a brush's script: a bare name lies in the script folder, a path with a
    // separator (set by the brush panel itself) is taken as it stands.
    static std::filesystem::path ScriptPath(const std::wstring& scriptFile);
    // "ja", "en" or "zh", as the brush panel sets it.
    static void SetLang(const std::string& lang) { s_lang = lang; }
    static const std::string& GetLang() { return s_lang; }
    // Set while the brush preview draws.
    static void SetPreview(bool on) { s_preview = on; }
    static bool GetPreview() { return s_preview; }

    // Fills a script brush from its script: the declared parameters (values set to their
    // defaults when withDefaults, else kept and brought into range), the base-point flag and,
    // with defaults, size and minimum ratio. Answers the last error text, "" when none; other
    // kinds are left alone. A script that fails to load is asked nothing further.
    static std::string SetParam(CBrushInfo* brush, bool withDefaults);

    // Installs the 60 "bs_" functions into a state's globals; run in protected mode.
    static int Register(lua_State* L);

private:
    static inline std::wstring s_root;
    static inline std::string s_lang;
    static inline bool s_preview = false;
};

} // namespace kiln
