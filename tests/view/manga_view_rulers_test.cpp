#include "core/brush/stroke.h"
#include "core/control/brush_ruler_snap.h"
#include "core/control/manga_align.h"
#include "core/engine/manga_layer.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kiln {
namespace {

// The rulers reach a real view only through the controller's view interface: a turned, zoomed
// view must map for them exactly as it maps for itself.
TEST(MangaViewRulersTest, TheRulersSeeTheViewThroughItsControllerInterface) {
    test::ViewFixture f(1000, 800, 640, 480);
    f.view.Info().SetZoom(2.0);
    f.view.Info().SetRot(std::numbers::pi / 6);
    f.view.Info().SetView(35, -20);
    const CMangaViewBase& base = f.view;
    EXPECT_EQ(base.ClientWidth(), 640);
    EXPECT_EQ(base.ClientHeight(), 480);

    CMangaAlign align;
    align.SetBrush(AlignBrushCurve);
    for (int i = 0; i < 5; ++i) {
        CVector2d client;
        f.view.ImageToClient(400.0 + 10 * i, 300.0, &client.x, &client.y);
        align.curveClient.push_back(client);
    }
    CBrushRulerSnap snap(&align, &f.page, &f.view);
    const CVector2d on = snap.SnapPoint({}, {421, 303}, false);
    EXPECT_NEAR(on.x, 420.0, 1e-9);
    EXPECT_NEAR(on.y, 300.0, 1e-9);

    align.pointerX = 431;
    align.pointerY = 300;
    double distance = 0;
    EXPECT_EQ(snap.NearestSnapCurveSubdiv(&distance), 3);
    EXPECT_NEAR(distance, 2.0, 1e-9); // one page pixel at zoom 2

    // The 3D ruler picks the object under the window centre.
    double cx = 0, cy = 0;
    f.view.GetViewCenter(&cx, &cy);
    int layer = 0;
    f.page.AddLayerVector(&layer, false);
    for (NRECT box : {NRECT(int(cx) + 10, int(cy), 4, 4), NRECT(int(cx) - 2, int(cy) - 2, 4, 4)}) {
        CMangaVector* object =
            f.page.AddVector(f.page.LayerAt(layer), f.page.LayerAt(layer)->vectors.count());
        object->Set3D(L"scene");
        object->m_box = box;
    }
    CStroke stroke;
    stroke.points.resize(2);
    stroke.points[1].x = 10;
    snap.ChooseTarget3D(stroke, {});
    EXPECT_EQ(align.target3DLayer, layer);
    EXPECT_EQ(align.target3DObject, 1);
}

} // namespace
} // namespace kiln
