// Pages never saved are told apart by number, the lowest free one, kept until their window closes.
#include "app/document/untitled_number.h"

#include "app/document/doc_caption.h"

#include <gtest/gtest.h>

#include <memory>

namespace kiln {
namespace {

TEST(UntitledNumberTest, TheLowestFreeNumberIsTakenAtTheFirstShowingAndKept) {
    auto first = std::make_unique<CUntitledNumber>();
    CUntitledNumber second, third;
    EXPECT_EQ(first->Name(), L"Untitled");
    EXPECT_EQ(second.Name(), L"Untitled 2");
    EXPECT_EQ(first->Name(), L"Untitled") << "kept";
    first.reset();
    EXPECT_EQ(third.Name(), L"Untitled") << "the first closed: its number is free again";
    EXPECT_EQ(second.Name(), L"Untitled 2");
}

TEST(UntitledNumberTest, TheCaptionShowsTheNumberedNameOfAnUntitledPageOnly) {
    TDocCaptionState state;
    state.title = L"Untitled";
    state.untitledName = L"Untitled 2";
    EXPECT_EQ(DocCaptionTexts(state).caption, L"Untitled 2 ( 100% )");
    state.title = L"/pages/p.wqm";
    EXPECT_EQ(DocCaptionTexts(state).caption, L"p.wqm ( 100% )");
}

} // namespace
} // namespace kiln
