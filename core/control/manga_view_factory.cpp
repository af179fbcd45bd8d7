#include "core/control/manga_view_factory.h"

#include "core/control/manga_view_base.h"

namespace kiln {

namespace {

TMangaViewFactory g_factory = nullptr;

class CDetachedView : public CMangaViewBase {
public:
    CMangaEngine* Page() const override { return m_page; }
    void Initialize(CMangaEngine* page) override { m_page = page; }
    void ClientToImage(double cx, double cy, double* ix, double* iy) const override {
        *ix = cx;
        *iy = cy;
    }
    void ImageToClient(double ix, double iy, double* cx, double* cy) const override {
        *cx = ix;
        *cy = iy;
    }
    int ClientWidth() const override { return 0; }
    int ClientHeight() const override { return 0; }
    bool CursorInside() const override { return false; }
    void AddDirty() override {}
    void AddDirty(int, int, int, int) override {}
    void AddDirtyAfterStroke(int, int, int, int) override {}
    void ResetMargin() override {}
    void CorrectScrollBar() override {}

private:
    CMangaEngine* m_page = nullptr;
};

} // namespace

void SetMangaViewFactory(TMangaViewFactory factory) {
    g_factory = factory;
}

std::unique_ptr<CMangaViewBase> NewMangaView() {
    return g_factory ? g_factory() : std::make_unique<CDetachedView>();
}

} // namespace kiln
