// A 3D layer drawn as the page draws it: 100 boxes (divisions 4 and 2) and a mesh of 100,000
// triangles (a 250 x 200 grid written by SaveObj and read back by OpenObj) rendered with their
// shadows into an A4 600 dpi box (4961 x 7016) and composed, shadows over lines at opacity 16.
// In the same run the 2D work alone: the same projected edges drawn by DrawLine and the same
// projected shadows filled by FillPolygon into the same images, cleared and composed the same
// way; and a memset of both images. It prints how many times longer the scene took than the 2D
// work (the target is 1.5 at most), and how many pixels of the two pictures differ, which shows
// that both did the same work.
#include "core/geometry/polygon_fill.h"
#include "core/image/draw_line.h"
#include "core/scene3d/obj_file.h"
#include "core/scene3d/scene3d.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace kiln {
namespace {

constexpr int kWidth = 4961, kHeight = 7016;
const NRECT kBox(0, 0, kWidth, kHeight);

struct TBenchScene {
    CObjects3DList list;
    CScene3D scene;
    bool ready = false;

    TBenchScene() {
        scene.Initialize(&list);
        for (int i = 0; i < 100; ++i) {
            CObject3D* box = list.Add();
            box->SetBox(20, 16, 24);
            box->pos.Set(-135 + 30 * (i % 10), 0, -135 + 30 * (i / 10));
            box->ry = 0.05 * i;
            box->divLong = 4;
            box->divShort = 2;
            box->color = CObject3D::ColorDefault();
        }
        CVertices3D v;
        CMesh3D m;
        for (int i = 0; i <= 200; ++i)
            for (int j = 0; j <= 250; ++j) v.Add(j, 4 * std::sin(0.2 * j) * std::cos(0.15 * i), i);
        for (int i = 0; i < 200; ++i)
            for (int j = 0; j < 250; ++j) {
                const int a = i * 251 + j;
                m.Add(a, a + 1, a + 252);
                m.Add(a, a + 252, a + 251);
            }
        const auto path = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-grid.obj");
        CVertices3D readV;
        CMesh3D readM;
        ready = SaveObj(path, v, m) && OpenObj(path, readV, readM) && readM.Count() == 100000;
        std::filesystem::remove(path);
        CObject3D* mesh = list.Add();
        ready = ready && mesh->SetObj(readV, readM, 320, 30, 180);
        mesh->pos.Set(-160, 15, 260); // the grid's corner is its origin
        mesh->color = Bpp32(0xff2040c0);
        list.set_active(0);
    }
};

// One line as the renderer hands it to DrawLine, doubled or not.
struct TSegment {
    CVector2d a, b;
    TBpp32 color;
    uint8_t opacity;
    bool doubled;
};

struct TFlat {
    std::vector<CVector2d> points;
    TBpp32 color;
};

// The projected geometry of the scene as the renderer draws it (culling off, nothing faded):
// horizon, then per object far to near its edges and division lines, and its shadows.
struct TProjected {
    std::vector<TSegment> segments;
    std::vector<TFlat> shadows;

    explicit TProjected(CScene3D& s) {
        s.SetShowRect(kBox);
        C44Matrix toCamera;
        s.World2CameraMatrix(toCamera);
        CVector3 far;
        toCamera.Transform(CVector3(kSceneFar, 0, kSceneFar), far);
        const double u = kHeight * 0.5 - far.y / (far.z / s.focal) * s.scale;
        const double reach = 2.0 * kWidth, cy = kHeight / 2;
        const double y = cy + (u - cy);
        segments.push_back({{kWidth / 2 - reach, y}, {kWidth / 2 + reach, y}, Bpp32(0xff000000), 96, true});

        std::vector<const CObject3D*> order;
        for (int i = 0; i < s.list->count(); ++i) order.push_back(s.list->get(i));
        auto depth = [&](const CObject3D* o) {
            CVector3 p;
            toCamera.Transform(o->pos, p);
            return p.z;
        };
        std::stable_sort(order.begin(), order.end(),
                         [&](const CObject3D* a, const CObject3D* b) { return depth(a) > depth(b); });
        for (const CObject3D* o : order) Add(s, *o, toCamera);
    }

    void Line(CScene3D& s, CVector3 a, CVector3 b, TBpp32 color, bool doubled) {
        if (s.NearClip(a, b)) segments.push_back({s.ToScreen(a), s.ToScreen(b), color, 255, doubled});
    }

    void Add(CScene3D& s, const CObject3D& o, const C44Matrix& toCamera) {
        C44Matrix toWorld, lines, flatten, shadow;
        s.Object2WorldMatrix(o, toWorld);
        lines.GetMul(toWorld, toCamera);
        flatten.SetShadowMatrix();
        shadow.GetMul(toWorld, flatten);
        shadow.GetMul(shadow, toCamera);
        const bool mesh = o.kind == PrimitiveObj;
        TBpp32 darker = o.color;
        const TBpp32 black = Bpp32(0xff000000);
        PixelSet(&darker, &black, 32);
        for (const CFace3D& f : o.mesh) {
            CVector3 c[4], g[4];
            for (int k = 0; k < f.num; ++k) {
                lines.Transform(o.vertices.Vertex(f.idx[k])->pos, c[k]);
                shadow.Transform(o.vertices.Vertex(f.idx[k])->pos, g[k]);
            }
            for (int k = 0; k < f.num; ++k) Line(s, c[k], c[(k + 1) % f.num], o.color, !mesh);
            if (!mesh) { // the benchmark's boxes have no square faces
                const bool longFirst = c[1].Distance(c[2]) <= c[0].Distance(c[1]);
                Divide(s, c[0], c[1], c[3], c[2], longFirst ? o.divLong : o.divShort, o.color, darker);
                Divide(s, c[1], c[2], c[0], c[3], longFirst ? o.divShort : o.divLong, o.color, darker);
            }
            TFlat flat{{}, black};
            for (int k = 0; k < f.num; ++k) flat.points.push_back(s.ToScreen(g[k]));
            shadows.push_back(flat);
        }
    }

    void Divide(CScene3D& s, const CVector3& a, const CVector3& b, const CVector3& c, const CVector3& d,
                int n, TBpp32 color, TBpp32 darker) {
        CVector3 ab = b, cd = d;
        ab.Sub(a), cd.Sub(c);
        ab.Mul(1.0 / n), cd.Mul(1.0 / n);
        for (int i = 1; i < n; ++i) {
            CVector3 p = ab, q = cd;
            p.Mul(i), q.Mul(i);
            p.Add(a), q.Add(c);
            Line(s, p, q, i % 10 ? color : darker, false);
        }
    }
};

struct TImages {
    CImage32 lines{kWidth, kHeight};
    CImage32 shadow{kWidth, kHeight};

    void Clear() {
        lines.Fill(Bpp32(0xffffffff));
        shadow.Fill(Bpp32(0xffff0000));
    }
    void Compose() {
        CBltInfo<TBpp32> info;
        info.op = BltColorKey;
        info.opacity = 16;
        info.keyColor = Bpp32(0xffff0000);
        lines.Blt(&info, 0, 0, &shadow);
    }
};

template <class Work> double Seconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Draw2D(TImages& img, const TProjected& p) {
    img.Clear();
    for (const TSegment& s : p.segments) {
        DrawLine(&img.lines, s.a.x, s.a.y, s.b.x, s.b.y, s.color, s.opacity);
        if (!s.doubled) continue;
        if (std::fabs(s.b.x - s.a.x) > std::fabs(s.b.y - s.a.y))
            DrawLine(&img.lines, s.a.x, s.a.y + 1, s.b.x, s.b.y + 1, s.color, s.opacity);
        else
            DrawLine(&img.lines, s.a.x + 1, s.a.y, s.b.x + 1, s.b.y, s.color, s.opacity);
    }
    for (const TFlat& f : p.shadows) {
        CPolygonInfo info;
        FillPolygon(&img.shadow, f.points, f.color, 255, &info);
    }
    img.Compose();
}

int64_t Differing(const CImage32& a, const CImage32& b) {
    int64_t n = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) n += !(a.PixelGetNC(x, y) == b.PixelGetNC(x, y));
    return n;
}

void BM_SceneOnA4(benchmark::State& state) {
    static TBenchScene bench;
    if (!bench.ready) {
        state.SkipWithError("the mesh did not go through SaveObj and OpenObj");
        return;
    }
    // The active box takes guides and labels (none set) but no bounding box: no mesh is active.
    const TProjected projected(bench.scene);
    TImages ours, flat;
    ours.Clear(); // the first touch of the pages is no one's work
    flat.Clear();
    double sceneSeconds = 0, flatSeconds = 0, memsetSeconds = 0;
    for (auto _ : state) {
        sceneSeconds += Seconds([&] {
            ours.Clear();
            bench.scene.Rasterlize(&ours.lines, &ours.shadow, kBox);
            ours.Compose();
        });
        flatSeconds += Seconds([&] { Draw2D(flat, projected); });
        memsetSeconds += Seconds([&] {
            std::memset(flat.lines.PixelAddress(0, 0), 0x7f, size_t(kWidth) * kHeight * 4);
            std::memset(flat.shadow.PixelAddress(0, 0), 0x7f, size_t(kWidth) * kHeight * 4);
            benchmark::ClobberMemory();
        });
    }
    Draw2D(flat, projected);
    const double n = double(state.iterations());
    state.counters["scene_ms"] = sceneSeconds / n * 1e3;
    state.counters["2d_ms"] = flatSeconds / n * 1e3;
    state.counters["memset_ms"] = memsetSeconds / n * 1e3;
    state.counters["scene/2d"] = sceneSeconds / flatSeconds;
    state.counters["segments"] = double(projected.segments.size());
    state.counters["shadows"] = double(projected.shadows.size());
    state.counters["differing_px"] = double(Differing(ours.lines, flat.lines));
}

BENCHMARK(BM_SceneOnA4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A document as hostile as its counts allow: as many stairways as a scene holds, each of the most
// steps and divisions, spread over the ground before the camera. The drawing's division lines
// are bounded, the rest drawn undivided; the target is one second, against a memset of both
// images.
void BM_HostileSceneOnA4(benchmark::State& state) {
    static CObjects3DList list;
    static CScene3D scene;
    if (list.count() == 0) {
        scene.Initialize(&list);
        for (int i = 0; i < int(list.capacity()); ++i) {
            CObject3D* stairs = list.Add();
            if (!stairs || !stairs->SetStairway(20, 12, 30, kMaxStairwaySteps)) {
                state.SkipWithError("the stairways could not be made");
                return;
            }
            stairs->pos.Set(-320 + 20 * (i % 32), 0, -320 + 20 * (i / 32));
            stairs->divLong = stairs->divShort = kMaxFaceDivisions;
        }
        list.set_active(-1);
    }
    TImages images;
    images.Clear();
    double sceneSeconds = 0, memsetSeconds = 0;
    for (auto _ : state) {
        sceneSeconds += Seconds([&] {
            images.Clear();
            scene.Rasterlize(&images.lines, &images.shadow, kBox);
            images.Compose();
        });
        memsetSeconds += Seconds([&] {
            std::memset(images.lines.PixelAddress(0, 0), 0x7f, size_t(kWidth) * kHeight * 4);
            std::memset(images.shadow.PixelAddress(0, 0), 0x7f, size_t(kWidth) * kHeight * 4);
            benchmark::ClobberMemory();
        });
    }
    const double n = double(state.iterations());
    state.counters["scene_ms"] = sceneSeconds / n * 1e3;
    state.counters["memset_ms"] = memsetSeconds / n * 1e3;
    state.counters["scene/memset"] = sceneSeconds / memsetSeconds;
    state.counters["objects"] = double(list.count());
}

BENCHMARK(BM_HostileSceneOnA4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
} // namespace kiln
