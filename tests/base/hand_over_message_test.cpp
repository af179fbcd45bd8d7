#include "core/base/hand_over_message.h"
#include "core/base/hand_over_receiver.h"

#include "base/test_files.h"
#include "core/base/path_text.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

std::string Units(std::initializer_list<uint16_t> units) {
    std::string bytes;
    for (const uint16_t unit : units) {
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    return bytes;
}

std::string Message(const std::string& text) {
    std::string message = EncodeHandOver(L"");
    const auto count = static_cast<uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) message[4 + i] = char((count >> (8 * i)) & 0xFF);
    return message + text;
}

TEST(HandOverMessageTest, AnyPathArrivesWithItsBytes) {
    const std::string names[] = {
        "/home/ann/" + std::string(300, 'x') +
            "/\xF0\x9F\x98\x80.png", // past the old 259 cut, beyond the BMP
        "/tmp/\xE3\x83\x9A\xE3\x83\xBC\xE3\x82\xB8 1.wqm",
        "/tmp/\xFF\xFE.png",
        "",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string message = EncodeHandOver(PathBytesText(name));
        EXPECT_EQ(message.substr(0, 4), "\x06\x48\x06\x48");
        EXPECT_EQ(HandOverCount(message), message.size() - 8);
        std::wstring path = L"kept";
        ASSERT_EQ(DecodeHandOver(message, &path), THandOverFault::None);
        EXPECT_EQ(PathTextBytes(path), name);
    }
    // The emoji went as one surrogate pair.
    EXPECT_EQ(EncodeHandOver(std::wstring(1, wchar_t(0x1F600))).substr(8), Units({0xD83D, 0xDE00}));
}

TEST(HandOverMessageTest, EachFaultHasItsOwnAnswer) {
    const std::string good = EncodeHandOver(L"/a.png");
    std::string otherWord = good;
    otherWord[0] = 0x07;
    std::string oddCount = good;
    oddCount[4] = 3;
    std::string huge = good;
    huge[7] = 0x7f;
    const struct {
        std::string message;
        THandOverFault fault;
    } cases[] = {
        {"", THandOverFault::Short},
        {"\x06\x48", THandOverFault::Short},
        {otherWord, THandOverFault::OtherWord},
        {oddCount, THandOverFault::OddCount},
        {huge, THandOverFault::CountTooLarge},
        {good.substr(0, 10), THandOverFault::WrongLength},
        {good + "xx", THandOverFault::WrongLength},
        {Message(Units({'a', 0xD800, 'b'})), THandOverFault::NotUtf16}, // a high half alone
        {Message(Units({'a', 0xD800})), THandOverFault::NotUtf16},      // ... at the end
        {Message(Units({'a', 0xDC20})), THandOverFault::NotUtf16},      // a low half for no byte
    };
    for (const auto& c : cases) {
        std::wstring path = L"kept";
        EXPECT_EQ(DecodeHandOver(c.message, &path), c.fault);
        EXPECT_EQ(path, L"kept");
        EXPECT_FALSE(HandOverFaultText(c.fault).empty());
    }
    // A NUL ends the path; what follows it is not looked at.
    std::wstring path;
    ASSERT_EQ(DecodeHandOver(Message(Units({'/', 'a', 0, 0xD800})), &path), THandOverFault::None);
    EXPECT_EQ(path, L"/a");
}

TEST(HandOverMessageTest, OnlyAnAbsolutePathToAFileWithBytesGoesOn) {
    test::TempFolder folder;
    test::WriteText(folder / "a.png", "x");
    test::WriteText(folder / "empty.png", "");
    const std::wstring base = PathText(folder.path()) + L"/";
    EXPECT_EQ(CheckHandOverPath(base + L"a.png"), THandOverPathFault::None);
    EXPECT_EQ(CheckHandOverPath(L""), THandOverPathFault::None);
    // The open road tells the artist that the file is missing.
    EXPECT_EQ(CheckHandOverPath(base + L"gone.png"), THandOverPathFault::None);
    EXPECT_EQ(CheckHandOverPath(L"a.png"), THandOverPathFault::Relative);
    EXPECT_EQ(CheckHandOverPath(PathText(folder.path())), THandOverPathFault::NotAFile);
    EXPECT_EQ(CheckHandOverPath(L"/dev/zero"), THandOverPathFault::NotAFile);
    EXPECT_EQ(CheckHandOverPath(L"/proc/self/mem"), THandOverPathFault::Empty);
    EXPECT_EQ(CheckHandOverPath(base + L"empty.png"), THandOverPathFault::Empty);
}

TEST(HandOverMessageTest, TheReceiverWaitsForAWholeMessageAndRefusesExcess) {
    using State = CHandOverReceiver::TState;
    const std::string message = EncodeHandOver(L"/tmp/a.png");
    // Byte by byte, it is whole at the last byte and not before.
    CHandOverReceiver bytewise;
    for (size_t i = 0; i + 1 < message.size(); ++i)
        ASSERT_EQ(bytewise.Take(message.substr(i, 1)), State::Waiting) << i;
    EXPECT_EQ(bytewise.Take(message.substr(message.size() - 1)), State::Whole);
    EXPECT_EQ(bytewise.Message(), message);
    EXPECT_EQ(bytewise.Take("more"), State::Whole);
    EXPECT_EQ(bytewise.Message(), message);

    CHandOverReceiver past;
    EXPECT_EQ(past.Take(message + "x"), State::Refused);
    EXPECT_EQ(past.Fault(), THandOverFault::WrongLength);
    EXPECT_EQ(past.Take(message), State::Refused);

    // A count past the limit is refused from its header, before any of its bytes arrive.
    std::string huge = message.substr(0, 8);
    huge[6] = 0x10;
    CHandOverReceiver claim;
    EXPECT_EQ(claim.Take(huge), State::Refused);
    EXPECT_EQ(claim.Fault(), THandOverFault::CountTooLarge);

    // A header with a count of zero is a whole message (a request to come forward), and a sender
    // that pours megabytes is refused keeping no more than one message's limit.
    CHandOverReceiver forward;
    EXPECT_EQ(forward.Take(EncodeHandOver(L"")), State::Whole);
    CHandOverReceiver flood;
    EXPECT_EQ(flood.Take(Message(std::string(kMaxHandOverBytes, 'a'))), State::Whole);
    CHandOverReceiver over;
    EXPECT_EQ(over.Take(Message(std::string(kMaxHandOverBytes, 'a')) + std::string(4 << 20, 'b')),
              State::Refused);
    EXPECT_EQ(over.Fault(), THandOverFault::WrongLength);
    EXPECT_TRUE(over.Message().empty());
}

} // namespace
} // namespace kiln
