// The record an applied transform leaves: undo gives back the page as it was and redo the page
// as the transform left it, for a small picture, a picture over the whole layer and an empty
// layer, at every depth and in every form; a small picture's record keeps only the cells the
// transform reached, not the whole layer.
#include "commands/command_fixture.h"
#include "commands/raster_ink.h"
#include "core/commands/layer_transform_command.h"
#include "core/view/manga_view_floating.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kiln {
namespace {

using test::CommandFixture;
using test::InkRect;

constexpr int kSide = 640;

enum TPicture { SmallPicture, WholeLayer, EmptyLayer };

void Draw(CMangaLayer& layer, TPicture picture) {
    if (picture == SmallPicture) {
        InkRect(layer, NRECT(300, 290, 60, 40));
        InkRect(layer, NRECT(300, 290, 8, 90));
    }
    if (picture == WholeLayer)
        for (int y = 0; y < kSide; y += 7) InkRect(layer, NRECT(y / 3, y, kSide - y / 2, 3));
}

// Begins the transform of the form (0 rotate and zoom, 1 free, 2 mesh) and moves it off the
// identity: a turn with a shift, corners pulled apart, inner mesh points pushed.
void Shape(CMangaViewFloating& f, int form) {
    if (form == 0) {
        f.BeginTransform();
        f.SetTransformRot(std::numbers::pi / 6);
        f.ofsX = 40;
    } else if (form == 1) {
        f.BeginTransformFree();
        f.FreeV(0) += CVector2d(-30, -10);
        f.FreeV(2) += CVector2d(25, 40);
    } else {
        f.BeginTransformMesh();
        f.Mesh(2, 2) += CVector2d(20, -15);
        f.Mesh(1, 3) += CVector2d(-10, 10);
    }
}

TEST(LayerTransformUndoTest, UndoAndRedoGiveBackBothPagesExactly) {
    for (const TLayerType type : {Layer32bpp, Layer8bpp, Layer1bpp})
        for (const TPicture picture : {SmallPicture, WholeLayer, EmptyLayer})
            for (int form = 0; form < 3; ++form) {
                SCOPED_TRACE(testing::Message()
                             << "type " << type << ", picture " << picture << ", form " << form);
                CommandFixture f(kSide, kSide);
                CMangaLayer* layer = f.Add(type);
                Draw(*layer, picture);
                const auto before = f.Dump();
                Shape(f.view.Floating(), form);
                EventLayerTransform(&f.event, 1);
                const auto after = f.Dump();
                if (!f.undo.CanUndo()) {
                    EXPECT_EQ(after, before) << "a change without a record";
                    continue;
                }
                f.Undo();
                EXPECT_EQ(f.Dump(), before);
                f.Redo();
                EXPECT_EQ(f.Dump(), after);
                f.Undo();
                EXPECT_EQ(f.Dump(), before);
            }
}

TEST(LayerTransformUndoTest, ASmallPictureRecordsOnlyTheCellsItReaches) {
    for (const TLayerType type : {Layer32bpp, Layer8bpp, Layer1bpp})
        for (int form = 0; form < 2; ++form) {
            SCOPED_TRACE(testing::Message() << "type " << type << ", form " << form);
            CommandFixture f(kSide, kSide);
            CMangaLayer* layer = f.Add(type);
            Draw(*layer, SmallPicture);
            Shape(f.view.Floating(), form);
            ASSERT_EQ(EventLayerTransform(&f.event, 1), 0x123);
            const TUndoData* record = f.undo.NextUndo();
            ASSERT_NE(record, nullptr);
            EXPECT_FALSE(record->m_layerPacked) << "no snapshot of the whole layer";
            NRECT cells = record->m_rect;
            cells.Align(128);
            // The picture and where it lands lie within the four cells about (384, 384).
            EXPECT_EQ(cells, NRECT(256, 256, 256, 256))
                << cells.x << ", " << cells.y << ", " << cells.width << " x " << cells.height;
        }
}

} // namespace
} // namespace kiln
