#pragma once
// The brush panel: the artist's brushes (from "brush.xml" in the settings folder) in collapsible
// groups with a sample stroke of the chosen one above them, or, for the stamp and the selection
// tools, the pattern side. The chosen list entry is the brush the next stroke draws with: the
// drawing state points at the entry itself, so a size set on it shows in the next stroke.
#include "app/docwindow/panels.h"
#include "app/docwindow/tool_window_config.h"
#include "app/toolpanels/tool_window.h"
#include "core/brush/brush_info.h"
#include "core/image/image32.h"
#include "core/panelviews/manga_brush_list_view.h"

#include <filesystem>
#include <memory>
#include <vector>

class QComboBox;
class QScrollBar;
class QTimer;

namespace kiln {
class CScrollBarAdapter;
class TFormResource;
} // namespace kiln

class TFormBrush : public TToolWindow,
                   public kiln::CBrushPanel,
                   public kiln::CBrushWindowConfig,
                   public kiln::CViewWindow {
    Q_OBJECT
public:
    static constexpr int kBrushHeaderHeight = 70;
    static constexpr int kPatternHeaderHeight = 90;
    static constexpr int kScrollBarWidth = 17;

    TFormBrush(kiln::CPanelHost& host, const kiln::TFormResource& pictures);
    ~TFormBrush() override;

    // Reads the window, the brush list and its chosen brush; the brush becomes current only at
    // SetCurrentBrush, once start-up is complete.
    void FormCreate();
    // Mode 0 the brush list, 1 the patterns.
    int Mode() const { return m_mode; }
    void ChangeMode() override;
    void ChangeMode(int mode);
    void FormResize() override;
    void UpdateView() override;
    void UpdateControl();
    void UpdateCaption();
    // While a brush is dragged with the pointer at client y above or below the list, the list
    // scrolls one row that way; the panel's own timer asks every 50 ms.
    void AutoScroll(int y);
    // Points the drawing state's normal brush at the chosen entry (the built-in brush without
    // one) and lets the panels that depend on the brush follow.
    void SetCurrentBrush();
    // The chosen entry, null without one.
    kiln::CBrushInfo* CurrentBrush();
    std::vector<kiln::CBrushInfo>& Brushes() { return m_brushes; }
    std::vector<double>& SizeList() { return m_sizes; }
    kiln::CMangaBrushListView& ListView() { return *m_listView; }
    std::filesystem::path BrushFile() const;
    // Settings folder + "brush_bitmap/": the tip pictures of picture brushes.
    std::filesystem::path BitmapBrushFolder() const;
    // Appends the brush of a single-brush file (".wqb") and makes it the chosen one; false, the
    // list as it was, when the file does not read.
    bool ImportWQB(const std::filesystem::path& path);
    // Files dropped on the panel, whole paths however long: in brush mode the first one, when it
    // is a single-brush file, joins the list, which is written at once.
    void DropFiles(const std::vector<std::filesystem::path>& paths);

    // CBrushWindowConfig.
    void SaveConfig() override;
    void HideWindow() override { hide(); }
    // Deletes "brush.xml" when the list is empty. A file that existed but could not be read at
    // start is first kept beside it as "brush.xml.bak", so the artist's brushes are not lost to
    // an empty list written over them.
    void SaveBrushFile() override;
    void SaveBrushSizeFile() override;
    kiln::TPanelRect LayoutRect() const override;

    // CViewWindow: the list view shows its surface.
    void Present(const kiln::TWindowPixels& bitmap, const kiln::NRECT& area) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int HeaderHeight() const;
    void ApplyBrushPreview(bool on);
    // A press or drop made another brush the chosen one.
    void ActiveBrushChanged();
    static kiln::TButtonType ButtonOf(Qt::MouseButton button);

    std::vector<kiln::CBrushInfo> m_brushes;
    std::vector<double> m_sizes;
    std::unique_ptr<kiln::CMangaBrushListView> m_listView;
    QScrollBar* m_scrollBar = nullptr;
    std::unique_ptr<kiln::CScrollBarAdapter> m_scrollAdapter;
    QWidget* m_patternHeader = nullptr;
    QComboBox* m_patternGroups = nullptr;
    QTimer* m_autoScroll = nullptr;
    kiln::CImage32 m_gear;
    int m_mode = 0;
    int m_savedBrushScroll = 0;
    bool m_updating = false;
    bool m_brushPreview = true;
    bool m_patternPreview = true;
    int m_patternViewMode = 0;
    kiln::TButtonType m_pressButton = kiln::ButtonLeft;
    bool m_cursorInside = false;
    // "brush.xml" existed at start but could not be read.
    bool m_brushFileUnreadable = false;
};
