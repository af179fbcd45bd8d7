// The gate before every command: a command whose menu entry is greyed does not run, from a key or
// any other window, and the state of a menu is computed once per question.
#include "app/mainwindow/menus/menu_command_gate.h"

#include <gtest/gtest.h>

#include <string>

namespace kiln {
namespace {

TMenuFacts DocumentWithHistory(bool transform) {
    TMenuFacts facts;
    facts.document = true;
    facts.page.title = L"Untitled";
    facts.page.layerCount = 1;
    facts.page.selectedLayers = 1;
    facts.page.hasLayer = true;
    facts.page.layerType = Layer32bpp;
    facts.page.doc.canUndo = true;
    facts.page.canFillLayer = facts.page.canClearLayer = true;
    facts.clipboardImage = true;
    facts.page.transform = transform;
    return facts;
}

TEST(MenuCommandGateTest, AnOpenTransformOrNoDocumentRefusesTheGreyedCommands) {
    const struct {
        const char* command;
        bool plain, transform, none;
    } cases[] = {
        {"ActionEditFill", true, false, false},
        {"ActionEditClear", true, false, false},
        {"ActionEditPaste", true, false, false},
        {"ActionEditResample", true, false, false},
        {"ActionFileSave", true, false, false},
        {"ActionFileClose", true, false, false},
        {"ActionEditUndo", true, true, false},
        // In a submenu the Edit menu greys as a whole under a transform.
        {"ActionEditRotateRight", true, false, false},
        {"ActionSelectTransform", false, true, false},
        {"ActionViewZoomIn", true, true, false},
        {"ActionFileQuit", true, true, true},
        // No entry of the menu runs it: its own rules hold.
        {"ActionNoSuchEntry", true, true, true},
    };
    for (const auto& row : cases) {
        for (const auto& [facts, expected] :
             {std::pair{DocumentWithHistory(false), row.plain},
              std::pair{DocumentWithHistory(true), row.transform}, std::pair{TMenuFacts(), row.none}}) {
            const bool allowed =
                MenuEntryAllows(row.command, [&](std::string_view menu) { return MenuState(menu, facts); });
            EXPECT_EQ(allowed, expected)
                << row.command << " transform " << facts.page.transform << " document " << facts.document;
        }
    }
}

TEST(MenuCommandGateTest, EachMenuIsAskedOnceAndOnlyWhenItHoldsTheCommand) {
    std::string asked;
    const auto stateOf = [&](std::string_view menu) {
        asked += std::string(menu) + ";";
        return TMenuState();
    };
    EXPECT_TRUE(MenuEntryAllows("ActionEditFill", stateOf));
    EXPECT_EQ(asked, "EditItem;");
    asked.clear();
    EXPECT_TRUE(MenuEntryAllows("ActionNoSuchEntry", stateOf));
    EXPECT_EQ(asked, "");
}

} // namespace
} // namespace kiln
