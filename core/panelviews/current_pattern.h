#pragma once
// The current pattern: the one pattern picture the pattern fill and the stamp's pattern mode
// apply, loaded at its own depth (1-bit ink for monochrome files, 8-bit ink density for grey
// ones, 32-bit colour for the rest). It is kept three ways: the plain picture, a tiled picture
// at least 128 pixels each way made by repeating it, and a seven-level mipmap of that whose
// reductions wrap around its edges. Only one depth is loaded at a time.
#include "core/engine/owned_mipmap.h"
#include "core/image/image1.h"
#include "core/image/image32.h"
#include "core/image/image8.h"
#include "core/image/image_tile.h"
#include "core/image/mipmap_tile.h"

#include <filesystem>
#include <new>
#include <string>

namespace kiln {

// The depth of a pattern file: 1 or 8 for monochrome and grey BMP and PSD files, which are then
// read into ink or density (left as they were otherwise), else 32.
int CheckTextureBpp(const std::filesystem::path& path, CImage1* ink, CImage8* density);

class CCurrentPattern {
public:
    enum class TLoad {
        // The path is the pattern already loaded: nothing changed.
        Unchanged,
        // A new pattern was loaded: the fill settings start afresh.
        Loaded,
        // The file does not read: the previous pattern stays, under its own path.
        Failed,
    };

    CCurrentPattern();
    CCurrentPattern(const CCurrentPattern&) = delete;
    CCurrentPattern& operator=(const CCurrentPattern&) = delete;

    // Makes the file the current pattern. A file that failed is not read again until another
    // path was asked for.
    TLoad Load(const std::wstring& path);
    // The next Load reads its file even for the loaded path (a pattern was added).
    void ClearLoadedPath() {
        m_loadedPath.clear();
        m_failedPath.clear();
    }
    const std::wstring& LoadedPath() const { return m_loadedPath; }

    int Depth() const { return m_depth; }
    const CImage32& Colour() const { return m_colour; }
    const CImage8& Density() const { return m_density; }
    const CImage1& Ink() const { return m_ink; }
    const CImageTile32& ColourTiles() const { return m_colourTiles; }
    const CImageTile8& DensityTiles() const { return m_densityTiles; }
    const CImageTile1& InkTiles() const { return m_inkTiles; }
    // Level 0 is the tiled picture, 1 to 7 its reductions (1-bit levels as 8-bit coverage).
    const CImageTile32* ColourLevel(int i) const { return m_colourMip.m_level[i]; }
    const CImageTile8* DensityLevel(int i) const { return m_densityMip.m_level[i]; }
    const CImageTile8* InkLevel(int i) const;

    // The tiled picture of a depth from its plain picture.
    void UpdateTextureT(int depth);
    void ClearTexture1();
    void ClearTexture8();
    void ClearTexture32();

    // The pattern as the fill dialog shows it, over a white and light grey checker: repeated at
    // full size, or, for a pattern four times the box or larger, its quarter-size level.
    void DrawPreview(CImage32* preview) const;

private:
    int m_depth = 32;
    CImage32 m_colour;
    CImage8 m_density;
    CImage1 m_ink;
    std::wstring m_loadedPath;
    std::wstring m_failedPath;
    CImageTile32 m_colourTiles;
    CImageTile8 m_densityTiles;
    CImageTile1 m_inkTiles;
    // The wrapping mipmaps, whose levels 1 to 7 this holder owns.
    template <class Tile> struct CLoopMipmap : CMipmapTileLoop<Tile, kMipmapLevels> {
        explicit CLoopMipmap(Tile* level0) {
            this->m_level[0] = level0;
            for (int i = 1; i <= kMipmapLevels; ++i) this->m_level[i] = new (std::nothrow) Tile;
        }
        ~CLoopMipmap() { this->FreeMipmap(); }
        CLoopMipmap(const CLoopMipmap&) = delete;
        CLoopMipmap& operator=(const CLoopMipmap&) = delete;
    };
    CLoopMipmap<CImageTile32> m_colourMip{&m_colourTiles};
    CLoopMipmap<CImageTile8> m_densityMip{&m_densityTiles};
    CLayerMipmap1 m_inkMip{&m_inkTiles};
};

} // namespace kiln
