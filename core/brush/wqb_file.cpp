#include "core/brush/wqb_file.h"

#include "core/base/file_path.h"
#include "core/base/file_read.h"
#include "core/base/file_replace.h"
#include "core/base/packer.h"
#include "core/base/path_text.h"
#include "core/base/xml_printer.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_property_xml.h"
#include "core/brush/brush_script.h"
#include "core/brush/script_sandbox.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>

namespace kiln {

namespace {

constexpr int32_t kWqbVersion = 1;
constexpr int32_t kWqbFormat = 12345;
// The two number records hold 4 bytes; anything much larger is no such record.
constexpr uint64_t kNumberRecordMax = 4096;

constexpr std::string_view kVersionRecord = "_Version_";
constexpr std::string_view kPropertyRecord = "_Property_";
constexpr std::string_view kScriptRecord = "_BrushScript_";
constexpr std::string_view kImageRecord = "_ImageFile_";
constexpr std::string_view kFormatRecord = "_BrushFormat_";

bool AddInt(CPackerEncode& file, int32_t value, std::string_view name) {
    const unsigned char bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                                    uint8_t(value >> 24)};
    return file.AddData(bytes, 4, name, kPackerStored);
}

// Embeds a file of the user's when it can be read and is not too large.
bool AddFile(CPackerEncode& file, const std::filesystem::path& source, uint64_t max, std::string_view name) {
    CFileRead read;
    if (!read.Open(source) || read.size > max) return true;
    return file.AddData(read.data, int64_t(read.size), name, kPackerStored);
}

struct TFree {
    void operator()(void* p) const { std::free(p); }
};
using TPayload = std::unique_ptr<unsigned char, TFree>;

// The payload of a record whose header promises between min and max bytes; false for a
// missing record, a size out of range or a damaged payload. The size is checked on the header
// before anything is allocated. An empty record gives a null payload.
bool Record(CPackerDecode& file, std::string_view name, uint64_t min, uint64_t max, TPayload& payload,
            size_t& size) {
    TPackerHeader h;
    if (!file.GetHeader(name, &h) || h.uncompressedSize < 0 || uint64_t(h.uncompressedSize) < min ||
        uint64_t(h.uncompressedSize) > max)
        return false;
    void* out = nullptr;
    const bool ok = file.Get(name, &h, &out);
    payload.reset(static_cast<unsigned char*>(out));
    size = size_t(h.uncompressedSize);
    return ok;
}

int32_t ReadInt32(const unsigned char* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// The number a record of at least 4 bytes starts with.
bool RecordInt(CPackerDecode& file, std::string_view name, int32_t& value) {
    TPayload payload;
    size_t size = 0;
    if (!Record(file, name, 4, kNumberRecordMax, payload, size)) return false;
    value = ReadInt32(payload.get());
    return true;
}

// Writes an embedded file at target, or under the first free name beside it, and points name
// at what was written; true when there is nothing to restore. Nothing is left behind when
// writing fails.
bool RestoreEmbeddedFile(CPackerDecode& file, std::string_view record, uint64_t max,
                         const std::filesystem::path& target, std::wstring& name) {
    TPayload payload;
    size_t size = 0;
    if (name.empty() || !Record(file, record, 0, max, payload, size)) return true;
    const std::filesystem::path free = NoDuplicatePath(target);
    const std::string_view bytes(payload ? reinterpret_cast<const char*>(payload.get()) : "", size);
    if (!ReplaceFileContents(free, bytes)) return false;
    name = PathText(GetFileName(free));
    return true;
}

} // namespace

bool SaveWQB(const std::filesystem::path& path, const CBrushInfo* brush, const std::wstring& tipFolder) {
    if (!brush) return false;
    try {
        CPackerEncode file;
        if (!file.Open(path) || !AddInt(file, kWqbVersion, kVersionRecord)) return false;
        tinyxml2::XMLDocument doc;
        doc.InsertEndChild(doc.NewDeclaration());
        SetBrushProperty(*doc.InsertEndChild(doc.NewElement("Brush"))->ToElement(), brush, false);
        const std::string text = PrintXml(doc);
        if (!file.AddData(text.data(), int64_t(text.size()), kPropertyRecord, kPackerStored)) return false;
        if (brush->type == BrushProgram &&
            !AddFile(file, CBrushScript::ScriptPath(brush->scriptFile), kScriptFileMax, kScriptRecord))
            return false;
        if (UsesTipFile(brush->type) &&
            !AddFile(file, WidePath(tipFolder + brush->tipFile), kWqbTipFileMax, kImageRecord))
            return false;
        return AddInt(file, kWqbFormat, kFormatRecord) && file.Save();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool OpenWQB(const std::filesystem::path& path, CBrushInfo* brush, const std::wstring& tipFolder,
             std::string* error) {
    const auto fail = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (!brush) return fail("no brush to fill");
    try {
        CPackerDecode file;
        if (!file.Open(path)) return fail("the file cannot be opened or is not a brush file");
        // A format record too short to hold its number is no good one either.
        TPackerHeader h;
        int32_t format = 0;
        if (file.GetHeader(kFormatRecord, &h) &&
            (!RecordInt(file, kFormatRecord, format) || format != kWqbFormat))
            return fail("the file is a brush file of an unknown format");
        int32_t version = 0;
        if (!RecordInt(file, kVersionRecord, version)) version = 0;
        // Every brush file holds its brush's settings; a file without them holds no brush, and is
        // refused rather than imported as a default brush.
        TPayload property;
        size_t size = 0;
        tinyxml2::XMLDocument doc;
        if (!Record(file, kPropertyRecord, 1, kWqbPropertyMax, property, size) ||
            doc.Parse(reinterpret_cast<const char*>(property.get()), size) != tinyxml2::XML_SUCCESS ||
            !doc.FirstChildElement("Brush"))
            return fail("the file holds no brush");
        GetBrushProperty(doc.FirstChildElement("Brush"), *brush, false, version, false);
        if (brush->type == BrushProgram) {
            const std::filesystem::path target = CBrushScript::ScriptPath(brush->scriptFile);
            if (!RestoreEmbeddedFile(file, kScriptRecord, kScriptFileMax, target, brush->scriptFile))
                return fail("the brush's script cannot be written");
            // The declarations come from the script just restored, not from a same-named file
            // that was there before.
            CBrushScript::SetParam(brush, false);
        }
        if (UsesTipFile(brush->type) &&
            !RestoreEmbeddedFile(file, kImageRecord, kWqbTipFileMax, WidePath(tipFolder + brush->tipFile),
                                 brush->tipFile))
            return fail("the brush's tip image cannot be written");
        return true;
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    }
}

} // namespace kiln
