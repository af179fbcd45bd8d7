#pragma once
// What the 3D scene editor window decides, without Qt: the edited copies of a 3D object's list
// and scene, the interactive view and the object list on them, the property pages' texts and
// enabling, the Object, Camera and Scene menus' states and commands, the status line, the title,
// the cursor and the close rule. The window binds its controls to it and lends it a host for
// redrawing, laying out and refreshing the page controls. User-interface thread only.
#include "core/base/view_window.h"
#include "core/panelviews/manga_view_list3d.h"
#include "core/scene3d/objects3d_list_rows.h"
#include "core/scene3d/scene3d_view.h"
#include "core/scene3d/vector_scene3d.h"

#include <filesystem>
#include <string>

namespace kiln {

// The text boxes of the property pages, in the order of Object3DEditName.
enum TObject3DEdit : int {
    EditBoxX,
    EditBoxY,
    EditBoxZ,
    EditBoxDivLong,
    EditBoxDivShort,
    EditPlaneX,
    EditPlaneZ,
    EditPlaneDivLong,
    EditPlaneDivShort,
    EditRoofX,
    EditRoofY,
    EditRoofZ,
    EditRoofDivLong,
    EditRoofDivShort,
    EditStairwayX,
    EditStairwayY,
    EditStairwayZ,
    EditStairwayDivLong,
    EditStairwayDivShort,
    EditStairwayStep,
    EditObjX,
    EditObjY,
    EditObjZ,
    kObject3DEditCount,
};
const char* Object3DEditName(int edit);

// The property page shown: one per object kind.
enum TObject3DPage : int {
    Page3DNone = -1,
    Page3DBox,
    Page3DPlane,
    Page3DCamera,
    Page3DRoof,
    Page3DStairway,
    Page3DObj
};

// The page controls' state; the window shows it after every PagesChanged.
struct TObject3DPages {
    int page = Page3DNone;
    std::wstring edits[kObject3DEditCount];
    // The long-side division label, edit and spinner of each page: off for a square side pair.
    bool boxLong = true, planeLong = true, roofLong = true, stairwayLong = true;
    std::wstring planeLongValue = L"100 cm", planeShortValue;
    int planeTemplate = -1;
    int cameraAngle = 90, cameraRot = 0;
    std::wstring cameraAngleValue = L"90deg", cameraRotValue = L"0deg";
    bool defaultCamera = false, defaultCameraEnabled = true, cameraUpdateEnabled = true;
    int roofCenter = 50;
    std::wstring roofCenterValue = L"0.5";
    bool objAspect = true;
};

// Enabled (and checked) items of the editor's menus when they open.
struct TObject3DMenus {
    bool add = false; // the four solids and "Add From File..."
    bool ground = false, billboard = false, billboardChecked = false, duplicate = false;
    bool convert = false, convertBox = false, convertPlane = false, convertRoof = false, mesh = false;
    bool remove = false;
    bool cameraAdd = false, cameraDefault = false;
};

enum TObject3DCursor : int { Cursor3DDefault, Cursor3DSizeAll, Cursor3DNo, Cursor3DHand, Cursor3DZoomIn };

class CObject3DEditorHost {
public:
    virtual ~CObject3DEditorHost() = default;
    // The window showing the view and the list; null while there is none.
    virtual CViewWindow* ViewWindow() = 0;
    // Re-renders the view and shows view, list and tool strip, while the window is visible.
    virtual void Redraw() = 0;
    // Shows the object list again.
    virtual void RedrawList() = 0;
    // Lays the window out again, which re-renders.
    virtual void Layout() = 0;
    // The page controls take Pages(), their own handlers quiet meanwhile.
    virtual void PagesChanged() = 0;
};

class CObject3DEditor {
public:
    static constexpr int kStripHeight = 20;
    static constexpr int kToolWidth = 24;

    explicit CObject3DEditor(CObject3DEditorHost& host);
    CObject3DEditor(const CObject3DEditor&) = delete;
    CObject3DEditor& operator=(const CObject3DEditor&) = delete;

    // A new scene for a box of pageRect's size: the stage alone, the camera at its default,
    // the select tool and nothing edited yet.
    void InitScene();
    // Copies of the object's scene for its box; select tool, nothing edited.
    void GetStyle(const CVectorScene3D& source, const NRECT& box);
    // The edited scene into the object's; a camera never stays active there.
    void SetStyle(CVectorScene3D& target) const;

    // Pointer events in client pixels; vw is the width of the 3D area.
    void MouseDown(int x, int y, TButtonType button);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y, TButtonType button);
    void Wheel(bool down);
    // The object whose properties a double click opens, -1 for none.
    int DoubleClick();
    void KeyDown(unsigned short key);
    // The tool strip's or digit keys' tool, with its help in the status line.
    void SetMode(int mode);

    // OK accepts the edit: closing asks nothing after it.
    void Accept() { view.edited = false; }
    bool CloseNeedsQuestion() const { return view.edited; }

    const std::wstring& Status() const { return m_status; }
    const std::wstring& Caption() const { return m_caption; }
    void UpdateCaption();
    void UpdateStatus();
    TObject3DCursor Cursor() const;

    TObject3DMenus MenuState() const;
    bool SceneCulling() const { return scene.culling; }
    bool SceneShadowing() const { return scene.shadowing; }
    bool overlay = false;

    // Object menu.
    void AddBox();
    void AddPlane();
    void AddRoof();
    void AddStairway();
    // False, with the unsupported-format message shown and nothing added, for a file that is
    // not a readable model.
    bool AddFromFile(const std::filesystem::path& path);
    void Ground();
    void ToggleBillboard();
    void Duplicate();
    void ConvertBox();
    void ConvertPlane();
    void ConvertRoof();
    void InvertNormal();
    // Mirrors the mesh on axis 0 x, 1 y, 2 z.
    void InvertAxis(int axis);
    // A quarter turn of the mesh about axis 0 x, 1 y, 2 z.
    void Rotate90(int axis);
    void Delete();

    // Camera menu.
    void CameraAdd();
    void CameraDefault();
    void CameraActive();
    void CameraInit();
    // Scene menu.
    void ToggleCulling();
    void ToggleShadowing();
    void ToggleOverlay();

    // Property pages.
    const TObject3DPages& Pages() const { return m_pages; }
    void UpdateControl();
    void EffectBox();
    void EffectPlane();
    void EffectRoof(bool refresh);
    void EffectStairway();
    void EffectObj();
    void EffectCamera();
    // Page events: a key released in an edit (with its new text), a spinner click, the template
    // list, the bars, the check boxes and the camera's update button.
    void EditKeyUp(int edit, const std::wstring& text, unsigned short key);
    void UpDownClick(int edit, int step);
    void PlaneTemplateSelect(int item);
    void RoofCenterChange(int position);
    void CameraAngleChange(int position);
    void CameraRotChange(int position);
    void DefaultCameraClick(bool checked);
    void ObjAspectClick(bool checked) { m_pages.objAspect = checked; }
    void CameraUpdateClick();
    // The camera page's update button after the view camera may have moved.
    void UpdateCameraButton();

    CObject3D* Active() const { return list.active_item(); }

    CObjects3DList list;
    CScene3D scene;
    CScene3DView view{&scene};
    CObjects3DListRows rows{&list, &scene};
    CMangaViewList3D listView;
    // The page under the 3D object, filled by the window while the overlay is on.
    CImage32 backdrop;
    NRECT pageRect{0, 0, 640, 480};
    // Given to added objects; the property dialog's OK replaces it.
    TBpp32 newColor = CObject3D::ColorDefault();
    // The window's pointer state.
    int lastX = 0, lastY = 0;
    bool mouseDown = false;
    TButtonType button = ButtonNone;
    // 0 camera readout, 1 rotation readout, 2 cannot-move notice.
    int statusKind = 0;

private:
    // The width of the 3D area: the view's picture.
    int ViewWidth() const { return view.picture.width; }
    void AfterAdd(CObject3D* object, int kindIndex, int nameId);
    void AfterConvert();
    CObject3D* ActiveOf(TPrimitive3D kind) const;
    // The edit's text as a real or a whole number; false when it is not one.
    bool ReadReal(int edit, double& value) const;
    bool ReadCount(int edit, int& value) const;
    // The two division counts into the object, each as far as they read; false when one does not.
    bool ReadDivisions(int longEdit, int shortEdit, CObject3D& object) const;
    void ShowCount(int edit, int value);
    void ShowSize(int edit, double value, int digits);
    void SetRoofCenterBar(int position);
    void SetCameraBars(const CObject3D& camera);
    void ObjSizeKeyUp(int axis);

    CObject3DEditorHost& m_host;
    TObject3DPages m_pages;
    std::wstring m_status;
    std::wstring m_caption;
};

} // namespace kiln
