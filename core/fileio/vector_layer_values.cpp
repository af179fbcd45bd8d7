#include "core/fileio/vector_layer_values.h"

#include "core/base/number_text.h"
#include "core/base/numeric.h"
#include "core/engine/manga_vector.h"

#include <algorithm>
#include <cmath>

namespace kiln {
namespace {

// The most decimals a number keeps; a value closer than 0.0001 to a whole one is written whole.
constexpr int kNumberDecimals = 3;

constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kPlainDigits = 15;

// The numbers this program writes: an optional sign, at most 15 digits, at most one point. Their
// digits as one whole number are exact in a double, as is the power of ten under them, so one
// division rounds exactly as from_chars does. Scans from p up to the field's end (a comma or
// end) and answers false, p then anywhere inside the field, for anything else, which goes the
// long way.
bool ScanPlainDecimal(const char*& p, const char* end, double& value) {
    const bool negative = *p == '-';
    if (negative || *p == '+') ++p;
    uint64_t digits = 0;
    // The whole digits, then those after the point, each in a loop of its own.
    const auto scanDigits = [&] {
        const char* const first = p;
        for (unsigned digit = 0; p < end && (digit = unsigned(*p) - unsigned('0')) < 10; ++p)
            digits = digits * 10 + digit;
        return int(p - first);
    };
    int count = scanDigits(), decimals = 0;
    if (p < end && *p == '.') {
        ++p;
        decimals = scanDigits();
        count += decimals;
    }
    // More than 15 digits may have wrapped around: the long way reads them.
    if ((p < end && *p != ',') || count == 0 || count > kPlainDigits) return false;
    const double magnitude = double(digits) / kTens[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

// A whole text as a plain decimal: a comma inside ends no field here.
bool ParsePlainDecimal(std::string_view text, double& value) {
    const char* p = text.data();
    const char* const end = p + text.size();
    double scanned = 0.0;
    if (text.empty() || !ScanPlainDecimal(p, end, scanned) || p != end) return false;
    value = scanned;
    return true;
}

// from_chars also takes "nan" and "inf", which no coordinate or size can use.
bool ParseFinite(std::string_view text, double& value) {
    if (ParsePlainDecimal(text, value)) return true;
    double parsed = 0.0;
    if (!ParseDouble(text, parsed) || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

template <class Emit> void JoinNumbers(std::string& text, size_t count, Emit emit) {
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        emit(text, i);
    }
}

// The i-th number of a group, or the list's last one when the list ends inside the group.
double NumberAt(const std::vector<double>& numbers, size_t i) {
    return i < numbers.size() ? numbers[i] : numbers.back();
}

} // namespace

std::string VectorNumberText(double value) {
    return DoubleToString(value, kNumberDecimals);
}

void SetVectorNumber(tinyxml2::XMLElement* element, const char* name, double value) {
    element->SetAttribute(name, VectorNumberText(value).c_str());
}

void SetVectorReal(tinyxml2::XMLElement* element, const char* name, double value) {
    element->SetAttribute(name, DoubleToString(value).c_str());
}

void SetVectorBool(tinyxml2::XMLElement* element, const char* name, bool value) {
    element->SetAttribute(name, BoolToString(value).c_str());
}

void SetVectorInt(tinyxml2::XMLElement* element, const char* name, int value) {
    element->SetAttribute(name, IntToString(value).c_str());
}

void SetVectorColor(tinyxml2::XMLElement* element, const char* name, TBpp32 color) {
    element->SetAttribute(name, NumToHexStr(color.Word() & 0xFFFFFFu, 6).c_str());
}

std::string VertexListText(const std::vector<CVector2<double>>& points) {
    std::string text;
    JoinNumbers(text, points.size(), [&](std::string& out, size_t i) {
        out += VectorNumberText(points[i].x);
        out += ',';
        out += VectorNumberText(points[i].y);
    });
    return text;
}

std::string StrokePointsText(const std::vector<CStrokePoint>& points) {
    std::string text;
    JoinNumbers(text, points.size(), [&](std::string& out, size_t i) {
        out += VectorNumberText(points[i].x);
        out += ',';
        out += VectorNumberText(points[i].y);
        out += ',';
        out += VectorNumberText(points[i].pressure);
    });
    return text;
}

std::string_view VectorAttribute(const tinyxml2::XMLElement* element, const char* name) {
    const char* text = element->Attribute(name);
    return text ? std::string_view(text) : std::string_view();
}

bool ReadVectorReal(const tinyxml2::XMLElement* element, const char* name, double& value) {
    const std::string_view text = VectorAttribute(element, name);
    if (text.empty()) {
        value = 0.0;
        return true;
    }
    return ParseFinite(text, value);
}

bool ReadVectorInt(const tinyxml2::XMLElement* element, const char* name, int32_t& value) {
    const std::string_view text = VectorAttribute(element, name);
    if (text.empty()) {
        value = 0;
        return true;
    }
    int parsed = 0;
    if (!ParseInt(text, parsed)) return false;
    value = parsed;
    return true;
}

bool ReadVectorWhole(const tinyxml2::XMLElement* element, const char* name, int32_t& value) {
    double real = 0.0;
    if (!ReadVectorReal(element, name, real)) return false;
    value = TruncToInt(real);
    return true;
}

bool ReadVectorRealKept(const tinyxml2::XMLElement* element, const char* name, double& value) {
    const std::string_view text = VectorAttribute(element, name);
    return text.empty() || ParseFinite(text, value);
}

bool ReadVectorIntKept(const tinyxml2::XMLElement* element, const char* name, int32_t& value) {
    if (VectorAttribute(element, name).empty()) return true;
    return ReadVectorInt(element, name, value);
}

bool ReadVectorFlag(const tinyxml2::XMLElement* element, const char* name) {
    return ToBool(VectorAttribute(element, name));
}

void ReadVectorFlagKept(const tinyxml2::XMLElement* element, const char* name, bool& value) {
    const std::string_view text = VectorAttribute(element, name);
    if (!text.empty()) value = ToBool(text);
}

TBpp32 ReadVectorColor(const tinyxml2::XMLElement* element, const char* name) {
    return Bpp32(HexStrToNum(VectorAttribute(element, name)) | 0xFF000000u);
}

bool SplitPointNumbers(std::string_view text, std::vector<double>& numbers) {
    std::vector<double> parsed;
    // One number a field: a stroke of thousands of points grows its list once.
    parsed.reserve(size_t(std::count(text.begin(), text.end(), ',')) + 1);
    // One pass over the text for the plain decimals; a field that is not one is found whole
    // and read the long way.
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        if (*p == ',') {
            ++p; // an empty field
            continue;
        }
        const char* const field = p;
        double value = 0.0;
        if (!ScanPlainDecimal(p, end, value)) {
            p = std::find(p, end, ',');
            if (!ParseFinite(std::string_view(field, size_t(p - field)), value)) return false;
        }
        parsed.push_back(value);
    }
    numbers.swap(parsed);
    return true;
}

std::vector<CVector2<double>> VertexList(const std::vector<double>& numbers) {
    const size_t whole = numbers.size() / 2;
    std::vector<CVector2<double>> points((numbers.size() + 1) / 2);
    for (size_t k = 0; k < whole; ++k) points[k] = {numbers[2 * k], numbers[2 * k + 1]};
    if (whole < points.size()) points[whole] = {numbers.back(), numbers.back()};
    return points;
}

std::vector<CStrokePoint> StrokePoints(const std::vector<double>& numbers) {
    const size_t whole = numbers.size() / 3;
    std::vector<CStrokePoint> points((numbers.size() + 2) / 3);
    for (size_t k = 0; k < whole; ++k) points[k] = {numbers[3 * k], numbers[3 * k + 1], numbers[3 * k + 2]};
    // A group cut short repeats the list's last number.
    if (whole < points.size()) {
        const size_t i = 3 * whole;
        points[whole] = {numbers[i], NumberAt(numbers, i + 1), numbers.back()};
    }
    return points;
}

bool GetComicTemplateInfo(const tinyxml2::XMLElement* element, TComicTemplate& t) {
    TComicTemplate read;
    if (!ReadVectorReal(element, "innerWidth", read.m_innerWidth) ||
        !ReadVectorReal(element, "innerHeight", read.m_innerHeight) ||
        !ReadVectorReal(element, "outerWidth", read.m_outerWidth) ||
        !ReadVectorReal(element, "outerHeight", read.m_outerHeight) ||
        !ReadVectorReal(element, "cutSize", read.m_cutSize) ||
        !ReadVectorReal(element, "openOffset", read.m_openOffset))
        return false;
    read.m_open = ReadVectorFlag(element, "open");
    t = read;
    return true;
}

} // namespace kiln
