// A command whose record or change runs out of memory, at any pixel allocation, leaves a page
// and a history that agree: either its one record and its change, or neither.
#include "allocator_may_fail.h"
#include "commands/command_fixture.h"
#include "core/commands/layer_move_commands.h"
#include "core/commands/layer_property_commands.h"
#include "core/commands/layer_stack_commands.h"
#include "core/image/image_malloc.h"

#include <gtest/gtest.h>

#include <functional>

namespace kiln {
namespace {

using test::CommandFixture;

// Each case runs on a fresh fixture in the order setUp, drag, run. The drag is kept apart from
// setUp because the dump to compare with is taken between the two.
struct TMemoryCase {
    const char* what;
    // The page and the drag before the command (with memory to spare).
    std::function<void(CommandFixture&)> setUp;
    std::function<void(CommandFixture&)> run;
    // Does nothing by default, so a case without a drag is written with three initializers.
    std::function<void(CommandFixture&)> drag = [](CommandFixture&) {};
};

TEST(CommandOutOfMemory, EitherTheRecordAndTheChangeOrNeither) {
    const TMemoryCase cases[] = {
        {"to 32bpp", [](CommandFixture& f) { f.page.SetActive(1); },
         [](CommandFixture& f) { EventLayerConvert32(&f.event, nullptr); }},
        {"to 1bpp", [](CommandFixture& f) { f.page.SetActive(0); },
         [](CommandFixture& f) { EventLayerConvert1(&f.event, nullptr); }},
        {"merge down", [](CommandFixture& f) { f.page.SetActive(2); },
         [](CommandFixture& f) { EventLayerMergeDown(&f.event); }},
        {"merge a folder", [](CommandFixture& f) { f.page.SetActive(4); },
         [](CommandFixture& f) { EventLayerMergeFolder(&f.event); }},
        {"delete a folder", [](CommandFixture& f) { f.page.SetActive(4); },
         [](CommandFixture& f) { EventLayerRemove(&f.event); }},
        {"move two layers",
         [](CommandFixture& f) {
             f.page.layers.set_selected(0, true);
             f.page.LayerAt(0)->SetMoving(-70, 30);
             f.page.LayerAt(5)->SetMoving(-70, 30);
         },
         [](CommandFixture& f) { EventLayerMove(&f.event, true); }},
        {"move a part",
         [](CommandFixture& f) {
             f.page.SetActive(0);
             f.Select(NRECT(16, 16, 30, 30));
         },
         [](CommandFixture& f) { EventLayerMovePart(&f.event); },
         [](CommandFixture& f) {
             // The part is already lifted and shifted when the command starts, yet the dump is
             // older: a run without a record must give back the page from before the drag.
             f.view.BeginMovePart(true, false);
             f.view.AddMovePartOfs(150, 100);
         }},
    };
    for (const TMemoryCase& c : cases) {
        bool recorded = false;
        // Moves the failing allocation one further on each round, until a run leaves a record. If
        // a command gave up on any of 12 allocations, rounds 0 to 11 would record nothing and
        // round 12 would end the loop; 400 bounds a command that never records.
        for (int at = 0; !recorded && at < 400; ++at) {
            SCOPED_TRACE(testing::Message() << c.what << ", allocation " << at);
            CommandFixture f;
            f.BuildBase();
            c.setUp(f);
            const test::TPageDump before = f.Dump();
            c.drag(f);
            NImageMallocFailNext(1, at);
            c.run(f);
            // Disarmed before the undo and the dump, so that a failure still pending cannot strike
            // them instead of the command.
            NImageMallocFailNext(0);
            // Counts any undo step as the command's own, which holds only while BuildBase and
            // setUp leave none.
            recorded = f.undo.CanUndo();
            if (recorded) {
                f.Undo();
                EXPECT_EQ(test::FirstDifference(f.Dump(), before), "") << "the record undoes the change";
            } else {
                EXPECT_EQ(test::FirstDifference(f.Dump(), before), "") << "no record, no change";
            }
        }
        // Without this, a command that refused every time would pass, since each round would find
        // the page unchanged.
        EXPECT_TRUE(recorded) << c.what << " never went through";
    }
}

} // namespace
} // namespace kiln
