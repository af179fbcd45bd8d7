// The Shift_JIS and EUC-JP engines against Python's codecs on random valid text, converted
// whole and fed in random parts. Shift_JIS is code page 932 both ways, as Python's cp932 codec
// has it. EUC-JP uses code page 932's characters for the JIS X 0208 rows (Python's cp932 on the
// Shift_JIS form of each pair) and Python's euc_jp for JIS X 0212. ISO-2022-JP is Python's
// iso2022_jp, on the kanji where its JIS X 0208 agrees with code page 932. Python is required: without
// it the test fails.
#include "charset/bbl_tables.h"
#include "charset/code_page_engines.h"
#include "charset/engine_factory.h"

#include "unit_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace babel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOracleScript = R"(import sys
folder = sys.argv[1]
def read(name): return open(folder + "/" + name, "rb").read()
def write(name, data): open(folder + "/" + name, "wb").write(data)

def sjis_of_euc(a, t):
    row, cell = a - 0xA0, t - 0xA0
    lead = (row + 1) // 2 + (0x80 if row <= 62 else 0xC0)
    trail = (cell + 0x3F if cell <= 63 else cell + 0x40) if row % 2 else cell + 0x9E
    return bytes((lead, trail))

def euc_of_sjis(code):
    lead, trail = code
    row = 2 * (lead - (0x81 if lead <= 0x9F else 0xC1)) + 1
    if trail >= 0x9F:
        row, cell = row + 1, trail - 0x9E
    else:
        cell = trail - (0x3F if trail <= 0x7E else 0x40)
    return bytes((0xA0 + row, 0xA0 + cell))

def decode_euc(data):
    out, i = [], 0
    while i < len(data):
        a = data[i]
        if a < 0x80:
            out.append(chr(a)); i += 1
        elif a == 0x8E:
            out.append(data[i + 1:i + 2].decode("cp932")); i += 2
        elif a == 0x8F:
            out.append(data[i:i + 3].decode("euc_jp")); i += 3
        else:
            out.append(sjis_of_euc(a, data[i + 1]).decode("cp932")); i += 2
    return "".join(out)

def encode_euc(text):
    out = bytearray()
    for ch in text:
        try:
            code = ch.encode("cp932")
        except UnicodeEncodeError:
            out += ch.encode("euc_jp")
            continue
        if len(code) == 2:
            out += euc_of_sjis(code)
        elif code[0] >= 0x80:
            out += b"\x8e" + code
        else:
            out += code
    return bytes(out)

# JIS X 0208 text that Python's iso2022_jp writes with the kanji code page 932 gives it.
import random
rng = random.Random(2022)
kanji = []
for ch in map(chr, range(0xA0, 0x10000)):
    try:
        iso, sjis = ch.encode("iso2022_jp"), ch.encode("cp932")
    except UnicodeError:
        continue
    if len(sjis) == 2 and iso == b"\x1b$B" + bytes(b & 0x7F for b in euc_of_sjis(sjis)) + b"\x1b(B":
        kanji.append(ch)
text = "".join(rng.choice(kanji) if rng.random() < 0.8 else rng.choice("ab \n") for _ in range(20000))
write("iso2022jp", text.encode("iso2022_jp"))
write("iso2022jp_sjis", text.encode("cp932"))
write("iso2022jp_euc", encode_euc(text))

write("sjis_decoded", read("sjis").decode("cp932").encode("utf-16-le"))
write("sjis_encoded", read("sjis_text").decode("utf-16-le").encode("cp932"))
write("euc_decoded", decode_euc(read("euc")).encode("utf-16-le"))
write("euc_encoded", encode_euc(read("euc_text").decode("utf-16-le")))
)";

class TempFolder {
public:
    TempFolder() : path_(fs::temp_directory_path() / ("babel_codecs_" + std::to_string(getpid()))) {
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    void write(const char* name, const byte_string& data) const {
        std::ofstream(path_ / name, std::ios::binary) << data;
    }
    byte_string read(const char* name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    fs::path path_;
};

byte_string utf16le(const wide_string& text) {
    byte_string bytes;
    for (const char16_t u : text) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

wide_string from_utf16le(const byte_string& bytes) {
    wide_string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text +=
            static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
    return text;
}

// Every key of a table that has an entry, as the byte sequence it stands for.
std::vector<byte_string> codes_of(const bbl_table& table, const byte_string& prefix = "") {
    std::vector<byte_string> codes;
    for (uint32_t key = 0; key <= 0xFFFF; ++key) {
        if (bbl_lookup(table, key) == 0) continue;
        byte_string code = prefix;
        if (key > 0xFF) code += static_cast<char>(key >> 8);
        code += static_cast<char>(key & 0xFF);
        codes.push_back(code);
    }
    return codes;
}

// Every unit some table maps to.
wide_string characters_of(std::initializer_list<const bbl_table*> tables) {
    wide_string characters;
    for (const bbl_table* table : tables)
        for (uint32_t key = 0; key <= 0xFFFF; ++key)
            if (const int32_t u = bbl_lookup(*table, key); u != 0) characters += static_cast<char16_t>(u);
    return characters;
}

byte_string random_code_text(std::mt19937& rng, const std::vector<byte_string>& codes, size_t count) {
    byte_string text;
    for (size_t i = 0; i < count; ++i)
        text +=
            rng() % 4 == 0 ? byte_string(1, static_cast<char>(rng() % 0x80)) : codes[rng() % codes.size()];
    return text;
}

wide_string random_character_text(std::mt19937& rng, const wide_string& characters, size_t count) {
    wide_string text;
    for (size_t i = 0; i < count; ++i)
        text += rng() % 4 == 0 ? static_cast<char16_t>(rng() % 0x80) : characters[rng() % characters.size()];
    return text;
}

template <class Engine>
void expect_as_python(const typename Engine::from_type& source, const typename Engine::to_type& expected,
                      std::mt19937& rng, const char* name) {
    ASSERT_FALSE(expected.empty()) << name;
    EXPECT_TRUE(Engine::ignite(source) == expected) << name << " whole";
    Engine engine;
    EXPECT_TRUE(test::feed_in_parts(engine, source, rng) == expected) << name << " in parts";
}

// ISO-2022-JP goes through the JIS engines, chained by the factory.
void expect_through_factory(const byte_string& source, base_encoding from, base_encoding to,
                            const byte_string& expected, std::mt19937& rng) {
    using factory = manual_translate_engine<byte_string, byte_string>;
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(factory::ignite(source, from, to) == expected) << from << " -> " << to << " whole";
    EXPECT_TRUE(test::feed_in_parts(*factory::order(from, to), source, rng) == expected)
        << from << " -> " << to << " in parts";
}

TEST(CodePagePythonTest, ValidTextConvertsAsPythonsCodecs) {
    using namespace bbl_transmap;
    std::mt19937 rng(932);
    std::vector<byte_string> sjis_codes = codes_of(cp932_unicode_table);
    sjis_codes.push_back("\x80");
    std::vector<byte_string> euc_codes = codes_of(euc2_unicode_table);
    for (const byte_string& code : codes_of(euc3_unicode_table, "\x8F")) euc_codes.push_back(code);

    const byte_string sjis = random_code_text(rng, sjis_codes, 30000);
    const byte_string euc = random_code_text(rng, euc_codes, 30000);
    const wide_string sjis_text = random_character_text(rng, characters_of({&cp932_unicode_table}), 30000);
    const wide_string euc_text =
        random_character_text(rng, characters_of({&euc2_unicode_table, &euc3_unicode_table}), 30000);

    TempFolder folder;
    folder.write("oracle.py", kOracleScript);
    folder.write("sjis", sjis);
    folder.write("euc", euc);
    folder.write("sjis_text", utf16le(sjis_text));
    folder.write("euc_text", utf16le(euc_text));
    const std::string command =
        "python3 '" + (folder.path() / "oracle.py").string() + "' '" + folder.path().string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << "python3 could not be run";

    expect_as_python<sjis_cp932_to_unicode_engine>(sjis, from_utf16le(folder.read("sjis_decoded")), rng,
                                                   "sjis decoder");
    expect_as_python<unicode_to_sjis_cp932_engine>(sjis_text, folder.read("sjis_encoded"), rng,
                                                   "sjis encoder");
    expect_as_python<euc_to_unicode_engine>(euc, from_utf16le(folder.read("euc_decoded")), rng,
                                            "euc decoder");
    expect_as_python<unicode_to_euc_engine>(euc_text, folder.read("euc_encoded"), rng, "euc encoder");

    const byte_string iso = folder.read("iso2022jp"), iso_sjis = folder.read("iso2022jp_sjis"),
                      iso_euc = folder.read("iso2022jp_euc");
    expect_through_factory(iso_sjis, base_encoding::sjis, iso2022jp, iso, rng);
    expect_through_factory(iso_euc, base_encoding::euc, iso2022jp, iso, rng);
    expect_through_factory(iso, iso2022jp, base_encoding::sjis, iso_sjis, rng);
    expect_through_factory(iso, iso2022jp, base_encoding::euc, iso_euc, rng);
}

} // namespace
} // namespace babel
