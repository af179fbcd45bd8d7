// The margin bitmap of a canvas view while the hand scrolls. Each step shifts it into the back
// buffer. Rendering a whole margin bitmap takes several frames on a large page, so once the hand
// has moved a quarter of the slack its successor, for an offset ahead of the hand, is rendered a
// few pieces per step: the same stages and the same pixels as a whole repaint into the margin
// bitmap, cut into bands of rows. Each step runs as many pieces as it takes to finish before the
// hand, at its present speed, reaches the end of the slack; then the successor takes over.
#include "core/base/numeric.h"
#include "core/control/manga_system.h"
#include "core/view/manga_view.h"
#include "core/view/repaint_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace kiln {

namespace {

// A piece writes about this many pixels: a millisecond of filling or copying.
constexpr int64_t kPiecePixels = int64_t{1} << 20;
// Turning and smoothing into the margin bitmap costs several times as much a pixel.
constexpr int64_t kTransferPixels = kPiecePixels / 4;
// What a pixel of each kind of piece costs, next to a pixel filled: the steps share the work by
// these, not by the count of pieces.
constexpr double kCellCost = 1.5, kCopyCost = 1.3, kGridCost = 1.2, kTransferCost = 7.0;
// A piece that writes next to nothing.
constexpr double kSmallCost = 1e4;
// The successor is begun once the hand is this far from the present margin bitmap's origin.
constexpr int kRenewAt = CMangaView::kMarginSlack / 4;

// Bands of rows [0, rows) of about that many pixels each, rows width pixels wide.
template <class F> void ForBands(int rows, int width, F&& band, int64_t pixels = kPiecePixels) {
    const int step = int(std::clamp<int64_t>(pixels / std::max(width, 1), 1, std::max(rows, 1)));
    for (int y = 0; y < rows; y += step) band(y, std::min(y + step, rows));
}

// Rows a .. b - 1 of image in the page's outside colour, but for the cover rectangle.
void FillRowsAround(CImage32* image, int a, int b, const NRECT& cover, TBpp32 colour) {
    const int c0 = std::clamp(cover.y, a, b), c1 = std::clamp(int(cover.Bottom()), a, b),
              right = int(cover.Right());
    if (cover.width <= 0 || c0 >= c1) {
        image->Fill(0, a, image->width, b - a, colour);
        return;
    }
    image->Fill(0, a, image->width, c0 - a, colour);
    image->Fill(0, c0, cover.x, c1 - c0, colour);
    image->Fill(right, c0, image->width - right, c1 - c0, colour);
    image->Fill(0, c1, image->width, b - c1, colour);
}

} // namespace

void CMangaView::FillOutsideCover(CImage32* image, int a, int b, const NRECT& cover) const {
    FillRowsAround(image, a, b, cover, System().outsideColor);
}

void CMangaView::MarginShift(double* dx, double* dy) const {
    const CMangaViewInfo& info = *m_info;
    const double r = info.Rot();
    const int mx = TruncToInt(m_marginX - info.OfsX()), my = TruncToInt(m_marginY - info.OfsY());
    // The offset is in the page's axes before the turn; the window sees it turned and mirrored.
    double across = mx * std::cos(r) - my * std::sin(-r);
    if (info.UseMirror()) across = -across;
    *dx = across;
    *dy = mx * std::sin(-r) + my * std::cos(r);
}

void CMangaView::CopyMarginIn() {
    double dx = 0, dy = 0;
    MarginShift(&dx, &dy);
    const int x = TruncToInt((m_back->width - m_margin->width) / 2 - dx);
    const int y = TruncToInt((m_back->height - m_margin->height) / 2 - dy);
    m_back->Blt(x, y, m_margin.get());
}

void CMangaView::DropMarginRenewal() {
    if (m_renewal.pieces.empty()) return;
    m_renewal.pieces.clear();
    m_renewal.next = 0;
}

bool CMangaView::HandStepFromMargin(CViewWindow* window, CUpdateViewState& state) {
    double dx = 0, dy = 0;
    MarginShift(&dx, &dy);
    double shift = std::max(std::abs(dx), std::abs(dy));
    if (m_renewal.Active()) {
        // A successor of another zoom, turn, mirror or window size is of no use, nor one the
        // hand has turned away from: it is nearer the present origin again.
        TTmpKey now = TmpKey(*m_margin), then = m_renewal.key;
        now.ofsX = now.ofsY = then.ofsX = then.ofsY = 0;
        const double ox = m_info->OfsX(), oy = m_info->OfsY();
        const double toNext = std::max(std::abs(ox - m_renewal.ofsX), std::abs(oy - m_renewal.ofsY));
        const double toPresent = std::max(std::abs(ox - m_marginX), std::abs(oy - m_marginY));
        if (!(now == then) || toNext > toPresent) DropMarginRenewal();
    }
    if (!m_renewal.Active() && shift >= kRenewAt && shift < kMarginSlack && StartMarginRenewal(state)) {
        m_renewal.lastDx = dx;
        m_renewal.lastDy = dy;
    }
    if (m_renewal.Active()) {
        double left = 0;
        for (size_t i = m_renewal.next; i < m_renewal.pieces.size(); ++i) left += m_renewal.pieces[i].cost;
        const double move = std::max(std::abs(dx - m_renewal.lastDx), std::abs(dy - m_renewal.lastDy));
        m_renewal.lastDx = dx;
        m_renewal.lastDy = dy;
        double budget = left;
        if (shift < kMarginSlack && move >= 1.0) {
            // This step and those after it that still fall within the slack share the rest.
            budget = left / (1.0 + std::floor((kMarginSlack - 1.0 - shift) / move));
        } else if (shift < kMarginSlack) {
            budget = 0; // the hand rests: one piece
        }
        RunMarginPieces(budget);
        MarginShift(&dx, &dy);
        shift = std::max(std::abs(dx), std::abs(dy));
    }
    if (shift >= kMarginSlack) return false;
    CopyMarginIn();
    DrawRulerAll();
    if (state.present) PresentBack(window);
    state.updated.Set(0, 0, m_clientWidth, m_clientHeight);
    return true;
}

bool CMangaView::StartMarginRenewal(const CUpdateViewState& handState) {
    const CMangaSystem& system = System();
    if (!m_nextMargin->Resize(m_margin->width, m_margin->height)) return false;
    // A slack's length on from the present origin the way the hand went: a steady scroll
    // reaches about there when the successor is done, and then has the whole slack before it.
    const int ox = TruncToInt(m_info->OfsX()), oy = TruncToInt(m_info->OfsY());
    const int mx = ox - m_marginX, my = oy - m_marginY;
    const double reach = double(kMarginSlack) / std::max({std::abs(mx), std::abs(my), 1});
    DropMarginRenewal();
    m_renewal.ofsX = m_marginX + TruncToInt(mx * reach);
    m_renewal.ofsY = m_marginY + TruncToInt(my * reach);
    m_renewal.placement = m_placement;

    // The set-up runs as a piece would: at the successor's offset and with its placement.
    const double keepX = m_info->OfsX(), keepY = m_info->OfsY();
    m_info->SetView(m_renewal.ofsX, m_renewal.ofsY);
    std::swap(m_placement, m_renewal.placement);

    const CMangaViewInfo& info = *m_info;
    const TMipInfo m = info.MipInfo();
    const double mz = m_placement.mz, rox = m_renewal.ofsX, roy = m_renewal.ofsY;
    CImage32* dst = m_nextMargin.get();
    const CUpdateViewState state = handState;
    auto& pieces = m_renewal.pieces;
    const auto add = [&pieces](double cost, std::function<void()> run) {
        pieces.push_back({std::move(run), cost});
    };
    const bool sized = UVResizeViewTmp(*dst, mz, info.Rot(), false);
    m_renewal.key = m_tmpKey;
    // The tmp image is taken over piece by piece: no partial repaint may patch it meanwhile.
    m_tmpKey = TTmpKey{};
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    NRECT rect;
    int sw = 0, sh = 0;
    bool ok = sized;
    if (ok && UVShownCoord(*this, &x0, &y0, &x1, &y1, rox / mz, roy / mz, true)) {
        // The page lies wholly outside the window.
        add(double(dst->width) * dst->height, [this, dst] { dst->Fill(System().outsideColor); });
    } else if (ok) {
        UVShownRect(x0, y0, x1, y1, m, true, &rect, &sw, &sh);
        ok = m_shown.Resize(sw, sh);
    }
    if (ok && pieces.empty()) {
        CImage32& tmp = *m_tmp;
        // The shown image is copied over its own area of the tmp image (when it is not
        // stretched): only the rest needs the outside colour first.
        const NRECT cover = UVShownCover(rect, sw, sh, rox / mz, roy / mz);
        ForBands(tmp.height, tmp.width, [&](int a, int b) {
            add(double(b - a) * tmp.width,
                [this, a, b, cover] { FillOutsideCover(m_tmp.get(), a, b, cover); });
        });
        if (system.useScrollCache) {
            const int rowPixels = std::max(m_shown.width, 1) * CMangaViewSC::kCell;
            add(kSmallCost, [this, m] { m_draw->PrepareWorkers(m.level); });
            // Two rows a piece at the least, so that new cells down a column are drawn together.
            ForBands(
                CMangaViewSC::CellRows(m_shown), rowPixels,
                [&](int a, int b) {
                    add(kCellCost * (b - a) * rowPixels, [this, rect, m, a, b] {
                        m_scrollCache.DrawShownRows(
                            &m_shown, rect, m.level, m.mipScale,
                            [this](CImage32* target, const NRECT& cell, int lv, double s, int slot) {
                                m_draw->DrawCanvas(target, cell, lv, s, true, slot, 0);
                            },
                            a, b);
                    });
                },
                2 * kPiecePixels);
        } else {
            add(kCellCost * m_shown.width * m_shown.height,
                [this, rect, m, state] { UVDrawShown(rect, m.level, m.mipScale, true, false, state); });
        }
        add(kSmallCost, [this, rect, m] { m_draw->DrawOverlay(&m_shown, rect, m.level, m.mipScale); });
        if (info.Zoom() <= 1.0) {
            ForBands(m_shown.height, m_shown.width, [&](int a, int b) {
                add(kCopyCost * (b - a) * m_shown.width, [this, rect, rox, roy, mz, a, b] {
                    int tx = 0, ty = 0;
                    UVShownPlace(rect, rox / mz, roy / mz, &tx, &ty);
                    m_tmp->Blt(tx, ty + a, &m_shown, 0, a, m_shown.width, b - a);
                });
            });
            // The grid is drawn band by band, each into a copy of its rows of the tmp image: a
            // line's run is cut at the band's edges, and the band also takes the row above it for
            // the twins of lines there. Every pixel sees the same lines in the same order as in
            // one drawing over the whole.
            ForBands(
                m_tmp->height, m_tmp->width,
                [&](int a, int b) {
                    add(kGridCost * (b - a) * m_tmp->width, [this, rect, rox, roy, mz, state, a, b] {
                        int tx = 0, ty = 0;
                        UVShownPlace(rect, rox / mz, roy / mz, &tx, &ty);
                        const int top = std::max(a - 1, 0);
                        CImage32 band;
                        if (band.Resize(m_tmp->width, b - top)) {
                            band.Blt(0, 0, m_tmp.get(), 0, top, m_tmp->width, b - top);
                            m_placement.overlayY -= top;
                            m_placement.tempShiftY = top;
                            const NRECT area(tx, ty - top, m_shown.width, m_shown.height);
                            UVPageOverlays(&band, &area, state.quick);
                            m_tmp->Blt(0, a, &band, 0, a - top, m_tmp->width, b - a);
                        }
                        UVShownPlace(rect, rox / mz, roy / mz, &tx, &ty);
                    });
                },
                kPiecePixels);
        } else {
            add(kCopyCost * m_tmp->width * m_tmp->height, [this, rect, rox, roy, mz, state] {
                UVShownToTmp(rect, rox / mz, roy / mz, true, state.quick);
            });
        }
        const bool stretch =
            state.quick && info.Rot() == 0 && !IsAA(mz, info.Rot(), state) && !info.UseMirror() && mz != 1.0;
        if (stretch) {
            add(kTransferCost * dst->width * dst->height,
                [this, dst, state] { UVTmpToDestRows(dst, 0, dst->height, state); });
        } else {
            ForBands(
                dst->height, dst->width,
                [&](int a, int b) {
                    add(kTransferCost * (b - a) * dst->width,
                        [this, dst, state, a, b] { UVTmpToDestRows(dst, a, b, state); });
                },
                kTransferPixels);
        }
        add(kSmallCost, [this, dst, state] { UVGuides(dst, NRECT(0, 0, dst->width, dst->height), state); });
    }

    std::swap(m_placement, m_renewal.placement);
    m_info->SetView(keepX, keepY);
    if (!ok) DropMarginRenewal();
    return ok;
}

void CMangaView::RunMarginPieces(double budget) {
    const double keepX = m_info->OfsX(), keepY = m_info->OfsY();
    m_info->SetView(m_renewal.ofsX, m_renewal.ofsY);
    std::swap(m_placement, m_renewal.placement);
    // At least one piece, then on until the budget is spent.
    for (double spent = 0; m_renewal.Active() && (spent == 0 || spent < budget);) {
        const TMarginPiece& piece = m_renewal.pieces[m_renewal.next++];
        piece.run();
        spent += piece.cost;
    }
    std::swap(m_placement, m_renewal.placement);
    m_info->SetView(keepX, keepY);
    if (m_renewal.Active()) return;
    // Done: the successor becomes the margin bitmap, with what its repaint left behind.
    std::swap(m_margin, m_nextMargin);
    m_marginX = m_renewal.ofsX;
    m_marginY = m_renewal.ofsY;
    m_placement = m_renewal.placement;
    m_tmpKey = m_renewal.key;
    DropMarginRenewal();
}

} // namespace kiln
