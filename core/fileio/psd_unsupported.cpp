/*
 * Sorts a PSD header or a channel's compression word into a reason for not reading the file, and
 * turns that reason into a sentence for the user. The two classifiers look only at the numbers
 * passed in, and answer None both for values the readers take and for values they don't recognise,
 * so None alone is no promise that a file can be read. Choosing the words is a separate step that
 * asks for the program's language on each call and keeps nothing between calls.
 */
#include "core/fileio/psd_unsupported.h"

#include "core/fileio/psd_util.h"
#include "core/text/language_index.h"

namespace kiln {

namespace {

constexpr uint16_t kLargeDocument = 2;
constexpr uint16_t kModeMultichannel = 7, kModeDuotone = 8, kModeLab = 9;
constexpr uint16_t kZip = 2, kZipPredicted = 3;

struct TTexts {
    const wchar_t* ja;
    const wchar_t* en;
    const wchar_t* zh;
};

// None ends in empty strings rather than null pointers, because PSDUnsupportedText builds a
// std::wstring from whichever member it picks.
TTexts TextsOf(TPSDUnsupported what) {
    switch (what) {
    case TPSDUnsupported::Depth16:
        return {L"16ビットのPSDチャンネルには対応していません", L"16-bit PSD channels are not supported",
                L"不支持16位PSD通道"};
    case TPSDUnsupported::Depth32:
        return {L"32ビットのPSDチャンネルには対応していません", L"32-bit PSD channels are not supported",
                L"不支持32位PSD通道"};
    case TPSDUnsupported::LargeDocument:
        return {L"ラージドキュメント形式 (PSB) には対応していません",
                L"Large Document Format (PSB) files are not supported", L"不支持大型文档格式 (PSB)"};
    case TPSDUnsupported::Multichannel:
        return {L"マルチチャンネルのPSDには対応していません", L"Multichannel PSD files are not supported",
                L"不支持多通道PSD文件"};
    case TPSDUnsupported::Duotone:
        return {L"ダブルトーンのPSDには対応していません", L"Duotone PSD files are not supported",
                L"不支持双色调PSD文件"};
    case TPSDUnsupported::Lab:
        return {L"LabカラーのPSDには対応していません", L"Lab colour PSD files are not supported",
                L"不支持Lab颜色PSD文件"};
    case TPSDUnsupported::ZipChannel:
        return {L"ZIP圧縮のPSDチャンネルには対応していません",
                L"ZIP-compressed PSD channels are not supported", L"不支持ZIP压缩的PSD通道"};
    case TPSDUnsupported::NoPalette:
        return {L"インデックスカラーのPSDにカラーテーブルがないか、途中で切れています",
                L"The indexed-colour PSD file's colour table is missing or cut short",
                L"索引颜色PSD文件的颜色表缺失或不完整"};
    case TPSDUnsupported::None:
        break;
    }
    return {L"", L"", L""};
}

} // namespace

TPSDUnsupported PSDHeaderUnsupported(const TPSDHeader& h) {
    // The version outranks depth and mode: a version 2 file with 16-bit channels is reported as
    // LargeDocument, not Depth16.
    if (h.version == kLargeDocument) return TPSDUnsupported::LargeDocument;
    if (h.version != 1) return TPSDUnsupported::None;
    // Depth in turn comes before mode, so a 16-bit Lab file is named for its depth.
    if (h.depth == 16) return TPSDUnsupported::Depth16;
    if (h.depth == 32) return TPSDUnsupported::Depth32;
    switch (h.mode) {
    case kModeMultichannel:
        return TPSDUnsupported::Multichannel;
    case kModeDuotone:
        return TPSDUnsupported::Duotone;
    case kModeLab:
        return TPSDUnsupported::Lab;
    default:
        return TPSDUnsupported::None;
    }
}

TPSDUnsupported PSDCompressionUnsupported(uint16_t compression) {
    return compression == kZip || compression == kZipPredicted ? TPSDUnsupported::ZipChannel
                                                               : TPSDUnsupported::None;
}

std::wstring PSDUnsupportedText(TPSDUnsupported what) {
    const TTexts texts = TextsOf(what);
    switch (SLocale()) {
    case kLanguageEnglish:
        return texts.en;
    case kLanguageChinese:
        return texts.zh;
    // Any language other than English and Chinese gets the Japanese sentence.
    default:
        return texts.ja;
    }
}

} // namespace kiln
