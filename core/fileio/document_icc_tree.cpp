/*
 * Carries a page's colour management between its CMS object and the saved document. Switches and
 * intent become attributes of one element, while each profile's bytes go into the packer as a
 * record whose name the child element keeps in "bin". Reading follows that name back to the bytes,
 * hands them to the CMS object and refreshes the transform at the end.
 */
#include "core/fileio/document_icc_tree.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/fileio/document_values.h"

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kiln {
namespace {

using tinyxml2::XMLElement;

// Indexed by the intent.
constexpr std::array<std::string_view, 4> kIntentWords = {"perceptual", "saturation", "relative", "absolute"};

void WriteProfile(const std::vector<uint8_t>& bytes, const char* type, const char* record,
                  XMLElement* profiles, CPackerEncode* packer) {
    // An empty profile gets neither a record nor a child element, so a child written here has at
    // least one byte behind it.
    if (bytes.empty()) return;
    packer->AddData(bytes.data(), int64_t(bytes.size()), record, kPackerZlib);
    XMLElement* element = profiles->InsertNewChildElement("ICCProfile");
    element->SetAttribute("type", type);
    element->SetAttribute("bin", record);
}

} // namespace

void WriteICCProfiles(const CMangaEngine& page, XMLElement* root, CPackerEncode* packer) {
    const CMangaEngineCMS& cms = *page.cmsPart;
    XMLElement* profiles = root->InsertNewChildElement("ICCProfiles");
    SetBoolValue(profiles, "enabled", cms.Enabled());
    SetBoolValue(profiles, "cmykView", cms.CMYKSoftProof());
    SetBoolValue(profiles, "blackPoint", cms.BlackPoint());
    const int intent = cms.Intent();
    // An intent outside the table is written as its first word: 7 fails the test, index 0 is taken
    // and "perceptual" is stored.
    const bool known = intent >= 0 && size_t(intent) < kIntentWords.size();
    profiles->SetAttribute("renderingIntent", std::string(kIntentWords[known ? size_t(intent) : 0]).c_str());
    if (cms.HasProfileRGB()) WriteProfile(cms.ProfileDataRGB(), "rgb", "icc_rgb", profiles, packer);
    if (cms.HasProfileCMYK()) WriteProfile(cms.ProfileDataCMYK(), "cmyk", "icc_cmyk", profiles, packer);
}

void ReadICCProfiles(const XMLElement* root, CMangaEngine& page, CPackerDecode* packer) {
    const XMLElement* profiles = root->FirstChildElement("ICCProfiles");
    if (!profiles) return;
    CMangaEngineCMS& cms = *page.cmsPart;
    cms.SetEnabled(ReadBoolValue(profiles, "enabled", false));
    cms.SetCMYKSoftProof(ReadBoolValue(profiles, "cmykView", false));
    cms.SetBlackPoint(ReadBoolValue(profiles, "blackPoint", true));
    const std::string_view intent = AttributeWord(profiles, "renderingIntent");
    for (size_t i = 0; i < kIntentWords.size(); ++i)
        if (intent == kIntentWords[i]) cms.SetIntent(int(i));
    for (const XMLElement* e = profiles->FirstChildElement("ICCProfile"); e && packer;
         e = e->NextSiblingElement("ICCProfile")) {
        const std::string_view type = AttributeWord(e, "type");
        if (type != "rgb" && type != "cmyk") continue;
        TPackerHeader header;
        // Starts null so that the free below is harmless when Get hands out no buffer. The loop
        // frees the buffer on every pass that reaches Get, whether or not a profile was opened.
        void* bytes = nullptr;
        if (packer->Get(AttributeWord(e, "bin"), &header, &bytes) && bytes && header.uncompressedSize > 0) {
            if (type == "rgb")
                cms.OpenProfileRGB(bytes, uint64_t(header.uncompressedSize));
            else
                cms.OpenProfileCMYK(bytes, uint64_t(header.uncompressedSize));
        }
        std::free(bytes);
    }
    // Comes after the switches, the intent and both profiles, so that one refresh covers them all.
    cms.RefreshTransform();
}

} // namespace kiln
