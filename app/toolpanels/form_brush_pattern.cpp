// The brush panel's pattern side: the groups of the pattern library in the combo box, the
// patterns of one group drawn by the texture view with the chosen one tiled in the preview box,
// the Pattern and View menus, dropped pictures, and the current pattern the fill and the stamp
// use.
#include "app/document/document.h"
#include "app/i18n/message_tables.h"
#include "app/toolpanels/brush_file_dialogs.h"
#include "app/toolpanels/brush_panel_dialogs.h"
#include "app/toolpanels/brush_panel_rules.h"
#include "app/toolpanels/form_brush.h"
#include "app/toolpanels/form_texture_property.h"
#include "app/toolpanels/pattern_dialogs.h"
#include "core/base/path_text.h"
#include "core/base/system_dialogs.h"
#include "core/base/ui_services.h"
#include "core/control/progress_hooks.h"
#include "core/fileio/image_auto.h"
#include "core/panelviews/current_pattern.h"
#include "core/panelviews/pattern_files.h"
#include "core/panelviews/pattern_library.h"
#include "core/panelviews/pattern_pictures.h"
#include "core/text/own_messages.h"
#include "platform/scroll_bar_adapter.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QMenu>
#include <QScrollBar>
#include <QUrl>

namespace {

constexpr int kPreviewBoxX = 2;

// The pattern menus' layout captions, by id; the caption table puts on the interface language's.
constexpr const wchar_t* kPatternCaptions[] = {
    L"ファイルから追加(&F)...",
    L"編集中のファイルを追加(&C)",
    L"移動(&M)...",
    L"名前の変更(&N)...",
    L"フォルダを開く(&O)...",
    L"フォルダの作成(&C)...",
    L"削除(&D)...",
    L"通常表示(&N)",
    L"リスト表示(&L)",
    L"一覧表示(&C)",
    L"プレビュー表示(&P)",
};

// The id is a plain index into kPatternCaptions with no range check, so it must stay between 0 and
// 10. BuildPatternMenus passes these numbers literally: an entry inserted in the middle of the
// table shifts the captions of the items after it.
QString PatternCaption(int id) {
    return QString::fromWCharArray(kPatternCaptions[id]);
}

void Tell(const std::wstring& text, int type) {
    kiln::ShowDialog(text, type, kiln::DB_OK);
}

// A picture that would not become a pattern: why, then its file.
void TellUnread(const std::filesystem::path& path) {
    constexpr int kUnsupported = 20;
    // The unsupported text is the starting reason, so UnknownKind has nothing to change and the
    // other two cases replace it.
    std::wstring reason = kiln::BrushStr(kUnsupported);
    switch (kiln::PictureFailure(path, kiln::LowerExtension(path))) {
    case kiln::TPictureFailure::UnknownKind:
        break;
    case kiln::TPictureFailure::Unreadable:
        reason = kiln::OwnStr(kiln::OwnFileUnreadable);
        break;
    case kiln::TPictureFailure::Damaged:
        reason = kiln::OwnStr(kiln::OwnPictureDamaged);
        break;
    }
    Tell(reason + L"\n\n" + kiln::PathText(path.filename()), kiln::DT_Warning);
}

} // namespace

// Fills the two menus once and hooks their aboutToShow signals, so that enabled states and check
// marks are worked out each time a menu opens instead of being kept up to date after every change.
void TFormBrush::BuildPatternMenus() {
    connect(PatternItem, &QMenu::aboutToShow, this, &TFormBrush::PatternItemClick);
    const auto item = [this](QMenu* menu, const char* name, int caption, void (TFormBrush::*run)()) {
        QAction* action = menu->addAction(PatternCaption(caption));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    PatternAddFileItem = item(PatternItem, "PatternAddFileItem", 0, &TFormBrush::PatternAddFileItemClick);
    PatternAddDocumentItem =
        item(PatternItem, "PatternAddDocumentItem", 1, &TFormBrush::PatternAddDocumentItemClick);
    PatternItem->addSeparator();
    PatternMoveItem = item(PatternItem, "PatternMoveItem", 2, &TFormBrush::PatternMoveItemClick);
    PatternNameItem = item(PatternItem, "PatternNameItem", 3, &TFormBrush::PatternNameItemClick);
    PatternItem->addSeparator();
    PatternFolderOpenItem =
        item(PatternItem, "PatternFolderOpenItem", 4, &TFormBrush::PatternFolderOpenItemClick);
    PatternFolderCreateItem =
        item(PatternItem, "PatternFolderCreateItem", 5, &TFormBrush::PatternFolderCreateItemClick);
    PatternItem->addSeparator();
    PatternDeleteItem = item(PatternItem, "PatternDeleteItem", 6, &TFormBrush::PatternDeleteItemClick);

    connect(ViewPatternItem, &QMenu::aboutToShow, this, &TFormBrush::ViewPatternItemClick);
    // Captions 7, 8 and 9 stand for view modes 0, 1 and 2; ViewPatternItemClick compares against
    // the same mode numbers.
    ViewPatternNormalItem =
        ViewPatternItem->addAction(PatternCaption(7), this, [this] { SetPatternViewMode(0); });
    ViewPatternNormalItem->setObjectName(QStringLiteral("ViewPatternNormalItem"));
    ViewPatternListItem =
        ViewPatternItem->addAction(PatternCaption(8), this, [this] { SetPatternViewMode(1); });
    ViewPatternListItem->setObjectName(QStringLiteral("ViewPatternListItem"));
    ViewPatternCatalogueItem =
        ViewPatternItem->addAction(PatternCaption(9), this, [this] { SetPatternViewMode(2); });
    ViewPatternCatalogueItem->setObjectName(QStringLiteral("ViewPatternCatalogueItem"));
    ViewPatternItem->addSeparator();
    ViewPatternPreviewItem =
        item(ViewPatternItem, "ViewPatternPreviewItem", 10, &TFormBrush::ViewPatternPreviewItemClick);
    for (QAction* action :
         {ViewPatternNormalItem, ViewPatternListItem, ViewPatternCatalogueItem, ViewPatternPreviewItem})
        action->setCheckable(true);
}

// Sets up the library and its first group. The library has to exist before anything is listed, and
// the view gets the address of m_patterns, the list that later calls refill in place.
void TFormBrush::CreatePatternSide() {
    m_patternLibrary =
        std::make_unique<kiln::CPatternLibrary>(m_host.DocHost().files.SettingsFolder() / "pattern");
    m_textureView->Initialize(m_scrollAdapter.get(), kPatternHeaderHeight, &m_patterns);
    m_textureView->SetMode(m_patternViewMode);
    m_patternLibrary->ListUpTextureFolder(true);
    // Filling an empty combo box would signal a selection with its first item. With signals
    // blocked, ListUpTexture(0) below does the listing instead.
    m_patternGroups->blockSignals(true);
    m_patternGroups->clear();
    for (const std::wstring& group : m_patternLibrary->Groups())
        m_patternGroups->addItem(QString::fromStdWString(group));
    m_patternGroups->blockSignals(false);
    ListUpTexture(0);
    m_patternGroups->setCurrentIndex(m_patternLibrary->Groups().empty() ? -1 : 0);
    UpdatePatternPanel();
}

int TFormBrush::PatternGroup() const {
    return m_patternGroups->currentIndex();
}

// Refills m_patterns with the patterns of a group. The first pattern becomes active only if the
// library call returns true; a caller that wants another choice must set it afterwards, as
// ComboBoxPatternSelect does.
void TFormBrush::ListUpTexture(int group) {
    const kiln::TCursor previous = kiln::BeginWaitCursor();
    if (m_patternLibrary->ListUpTexture(group, &m_patterns)) m_textureView->SetActiveIndex(0);
    kiln::EndWaitCursor(previous);
}

// An empty rectangle means that no preview box is shown: the panel is in another mode or the
// preview is switched off.
QRect TFormBrush::PatternPreviewRect() const {
    if (m_mode != kiln::kBrushModePatterns || !m_patternPreview) return {};
    const kiln::CImage32& preview = m_textureView->Preview();
    return {kPreviewBoxX, kPatternHeaderSmall, preview.width, preview.height};
}

// Hands the view its header height again: the tall header leaves room for the preview box, the
// small one applies without it. A caller that needs the new layout runs FormResize afterwards.
void TFormBrush::UpdatePatternPanel() {
    m_textureView->Initialize(m_scrollAdapter.get(),
                              m_patternPreview ? kPatternHeaderHeight : kPatternHeaderSmall, &m_patterns);
}

// Saves the choice and the scroll position under the current group, for ComboBoxPatternSelect to
// recall. Outside pattern mode it returns at once, so the position saved last stays as it was.
void TFormBrush::UpdatePatternListState() {
    if (m_mode != kiln::kBrushModePatterns) return;
    m_patternLibrary->Remember(PatternGroup(), m_textureView->ActiveIndex(), m_scrollBar->value());
}

void TFormBrush::UpdateTextureCursor() {
    m_patternHeader->setCursor(Qt::ArrowCursor);
}

void TFormBrush::FormUpdate2(const kiln::CTextureUpdate& update) {
    // A press on the pattern already chosen asks for the fill.
    if (update.kind == 2) {
        PropPopupTexture();
        return;
    }
    if (update.kind != 1) return;
    const kiln::TCursor previous = kiln::BeginWaitCursor();
    m_textureView->UpdateTexturePreview();
    UpdateView();
    UpdateControl();
    kiln::EndWaitCursor(previous);
}

// Loads the active pattern as the current one. False means that no valid pattern is active or that
// the load failed. Any other load result counts as success, but only Loaded resets the fill
// settings, so a pattern that was not loaded anew keeps what the user set.
bool TFormBrush::UpdateCurrentTexture() {
    const int active = m_textureView->ActiveIndex();
    if (active < 0 || active >= int(m_patterns.size())) return false;
    const kiln::TCursor previous = kiln::BeginWaitCursor();
    const kiln::CCurrentPattern::TLoad load = m_currentPattern->Load(m_patterns[size_t(active)].path);
    // Another pattern starts at full density, its own hue and full size; angle and offset stay.
    if (load == kiln::CCurrentPattern::TLoad::Loaded && m_textureProperty) m_textureProperty->Initialize();
    kiln::EndWaitCursor(previous);
    return load != kiln::CCurrentPattern::TLoad::Failed;
}

void TFormBrush::PatternItemClick() {
    const bool any = !m_patterns.empty() && m_textureView->ActiveIndex() >= 0;
    PatternDeleteItem->setEnabled(any);
    PatternNameItem->setEnabled(any);
    PatternMoveItem->setEnabled(any);
    const kiln::CDocument* child = m_host.DocHost().active.AC();
    // PatternAddDocumentItemClick uses the title as a file path, so a document that is still
    // Untitled or has an empty title has nothing to offer.
    PatternAddDocumentItem->setEnabled(child && child->Title() != L"Untitled" && !child->Title().empty());
    PatternFolderCreateItem->setEnabled(m_dialogs != nullptr);
}

void TFormBrush::ViewPatternItemClick() {
    const int mode = m_textureView->Mode();
    ViewPatternNormalItem->setChecked(mode == 0);
    ViewPatternListItem->setChecked(mode == 1);
    ViewPatternCatalogueItem->setChecked(mode == 2);
    ViewPatternPreviewItem->setChecked(m_patternPreview);
}

// Stores the mode the view reports back rather than the one asked for, so m_patternViewMode agrees
// with the view even if it settles on another.
void TFormBrush::SetPatternViewMode(int mode) {
    m_textureView->SetMode(mode);
    m_patternViewMode = m_textureView->Mode();
    FormResize();
}

void TFormBrush::ViewPatternPreviewItemClick() {
    m_patternPreview = !m_patternPreview;
    UpdatePatternPanel();
    FormResize();
}

// Shows another group where it was left. ListUpTexture can make the first pattern active, so the
// recalled index has to be set after it.
void TFormBrush::ComboBoxPatternSelect(int group) {
    if (group < 0 || group >= int(m_patternLibrary->Groups().size())) return;
    ListUpTexture(group);
    const kiln::CPatternLibrary::TGroupMemory memory = m_patternLibrary->Recall(group);
    m_textureView->SetActiveIndex(memory.index);
    FormResize();
    // A scroll bar clamps a value to its present range, so the remembered position goes in only
    // after FormResize: with a maximum of 100, a saved 300 would end as 100. The blocked signal is
    // why UpdateView is called by hand.
    const QSignalBlocker quiet(m_scrollBar);
    m_scrollBar->setValue(memory.scroll);
    UpdateView();
    UpdateTextureCursor();
}

// Both Add items and dropped files come through here with a picture already read; source supplies
// the file name and the path for the messages. False means that the user has been told why nothing
// was added.
bool TFormBrush::AddTexture(const kiln::CImage32& picture, const std::filesystem::path& source) {
    const kiln::TPatternResult result =
        m_patternLibrary->AddTexture(PatternGroup(), picture, source, &m_patterns);
    const std::wstring name = kiln::PathText(source.filename());
    if (result == kiln::TPatternResult::NameTaken) {
        Tell(kiln::BrushStr(19) + L"\n\n" + name, kiln::DT_Information);
        return false;
    }
    if (result != kiln::TPatternResult::Done) {
        Tell(kiln::MainStr(34) + L"\n\n" + kiln::PathText(source), kiln::DT_Warning);
        return false;
    }
    // The new pattern is taken from the end of the list: with five patterns after the add, index 4
    // becomes active. The current pattern then forgets which file it was loaded from.
    m_textureView->SetActiveIndex(int(m_patterns.size()) - 1);
    m_currentPattern->ClearLoadedPath();
    return true;
}

void TFormBrush::AfterPatternAdd() {
    m_textureView->UpdateTexturePreview();
    FormResize();
    UpdatePatternListState();
}

void TFormBrush::PatternAddFileItemClick() {
    const std::optional<std::filesystem::path> path = FileDialogs().OpenFile(
        kiln::BrushStr(22) + L" (*.bmp;*.png;*.jpg;*.psd)|*.bmp;*.png;*.jpeg;*.jpg;*.psd");
    if (!path) return;
    kiln::CImage32 picture;
    if (kiln::OpenImage(&picture, *path))
        AddTexture(picture, *path);
    else
        TellUnread(*path);
    AfterPatternAdd();
}

void TFormBrush::PatternAddDocumentItemClick() {
    const kiln::CDocument* child = m_host.DocHost().active.AC();
    if (!child) return;
    // The picture is read from the file the title names, not from the canvas, so changes not yet
    // saved are not in the pattern.
    const std::filesystem::path path = kiln::WidePath(child->Title());
    kiln::CImage32 picture;
    if (kiln::OpenImage(&picture, path))
        AddTexture(picture, path);
    else
        TellUnread(path);
    AfterPatternAdd();
}

void TFormBrush::PatternMoveItemClick() {
    const int active = m_textureView->ActiveIndex();
    // The dialogs are made on first use, unless m_patternDialogs was already set.
    // m_ownPatternDialogs owns what is made here; the other pointer only refers to it.
    if (!m_patternDialogs) {
        m_ownPatternDialogs = kiln::MakePatternDialogs(this);
        m_patternDialogs = m_ownPatternDialogs.get();
    }
    if (active < 0 || active >= int(m_patterns.size())) return;
    const std::optional<int> group =
        m_patternDialogs->ChooseGroup(m_patternLibrary->Groups(), PatternGroup());
    if (!group) return;
    // A reference is enough here, as m_patterns is refilled only by ListUpTexture below, after the
    // last use of pattern.
    const kiln::CTextureInfo& pattern = m_patterns[size_t(active)];
    const kiln::TPatternResult result = m_patternLibrary->MoveTexture(pattern, *group);
    if (result == kiln::TPatternResult::NameTaken) {
        Tell(kiln::BrushStr(11), kiln::DT_Warning);
        return;
    }
    if (result != kiln::TPatternResult::Done) {
        Tell(kiln::MainStr(34) + L"\n\n" + pattern.path, kiln::DT_Warning);
        return;
    }
    // The group is read again because m_patterns still lists the moved file.
    ListUpTexture(PatternGroup());
    FormResize();
    UpdatePatternListState();
}

void TFormBrush::PatternNameItemClick() {
    const int active = m_textureView->ActiveIndex();
    if (!m_patternDialogs) {
        m_ownPatternDialogs = kiln::MakePatternDialogs(this);
        m_patternDialogs = m_ownPatternDialogs.get();
    }
    if (active < 0 || active >= int(m_patterns.size())) return;
    // A copy, so the old path is still at hand for the failure message whatever happens to the
    // list during the dialog.
    const kiln::CTextureInfo pattern = m_patterns[size_t(active)];
    const std::optional<std::wstring> name = m_patternDialogs->AskPatternName(pattern);
    if (!name) return;
    const kiln::TPatternResult result = m_patternLibrary->RenameTexture(pattern, *name);
    if (result == kiln::TPatternResult::NameTaken) {
        Tell(kiln::BrushStr(14), kiln::DT_Warning);
        return;
    }
    if (result != kiln::TPatternResult::Done) {
        Tell(kiln::MainStr(34) + L"\n\n" + pattern.path, kiln::DT_Warning);
        return;
    }
    ListUpTexture(PatternGroup());
    FormResize();
    UpdateTextureCursor();
}

void TFormBrush::PatternFolderOpenItemClick() {
    const std::filesystem::path folder = m_patternLibrary->TextureFolder(PatternGroup());
    if (!folder.empty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
}

void TFormBrush::PatternFolderCreateItemClick() {
    if (!m_dialogs) return;
    const std::optional<std::wstring> name = m_dialogs->AskName(L"Folder");
    if (!name) return;
    if (!m_patternLibrary->CreateTextureFolder(*name, true)) {
        Tell(kiln::TextureNameStr(0) + L"\n\n" + *name, kiln::DT_Warning);
        return;
    }
    m_patternLibrary->ListUpTextureFolder(false);
    const std::vector<std::wstring>& groups = m_patternLibrary->Groups();
    // The new group's place depends on how the library lists its folders, so it is looked up by
    // name: in A, B, New it is 2. If the name is not found, the first group is shown.
    int index = 0;
    for (int i = 0; i < int(groups.size()); ++i)
        if (groups[size_t(i)] == *name) index = i;
    // Signals stay blocked through the refill and the new choice, so ListUpTexture below has to
    // list the group itself.
    m_patternGroups->blockSignals(true);
    m_patternGroups->clear();
    for (const std::wstring& group : groups) m_patternGroups->addItem(QString::fromStdWString(group));
    m_patternGroups->setCurrentIndex(index);
    m_patternGroups->blockSignals(false);
    ListUpTexture(index);
    FormResize();
}

void TFormBrush::PatternDeleteItemClick() {
    const int active = m_textureView->ActiveIndex();
    if (PatternGroup() < 0 || active < 0 || active >= int(m_patterns.size())) return;
    const std::wstring name = m_patterns[size_t(active)].fileName;
    if (kiln::ShowDialog(kiln::BrushStr(21) + L"\n\n" + name, kiln::DT_Information, kiln::DB_OKCancel) !=
        kiln::DA_OK)
        return;
    // The library removes the entry from m_patterns itself. After a failure the message reads the
    // same index again, so the entry must still be there.
    if (m_patternLibrary->DeleteTexture(&m_patterns, active) != kiln::TPatternResult::Done) {
        Tell(kiln::MainStr(34) + L"\n\n" + m_patterns[size_t(active)].path, kiln::DT_Warning);
        return;
    }
    // After a delete the same index points to the pattern that followed. Deleting the last of five
    // leaves four, so index 4 is out of range and the choice goes back to the first.
    if (active >= int(m_patterns.size())) m_textureView->SetActiveIndex(0);
    FormResize();
    UpdatePatternListState();
}

// Two or more files run under the progress display, fewer under a wait cursor; whichever was begun
// must be ended by its own counterpart below.
void TFormBrush::DropPatterns(const std::vector<std::filesystem::path>& paths) {
    const bool progress = paths.size() >= 2;
    kiln::TCursor previous{};
    if (progress)
        kiln::BeforeProgress(false);
    else
        previous = kiln::BeginWaitCursor();
    for (size_t i = 0; i < paths.size(); ++i) {
        if (progress)
            if (const kiln::TProgressCallback callback = kiln::MangaCallback()) {
                kiln::CProgressCallbackInfo info;
                info.SetStep(int(i), int(paths.size()));
                callback(info);
            }
        kiln::CImage32 picture;
        // Files that are no pictures are passed over.
        if (kiln::OpenImage(&picture, paths[i])) AddTexture(picture, paths[i]);
    }
    if (progress)
        kiln::AfterProgress();
    else
        kiln::EndWaitCursor(previous);
    m_textureView->UpdateTexturePreview();
    FormResize();
}
