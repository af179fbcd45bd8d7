/*
 * Pairs the components of one form with their English and Chinese texts and offers the pairs as a
 * constant table under the form's name. Each row names a component, the property to set and the
 * texts; the Japanese entry is null throughout, since the layout already has that wording. The
 * table covers only the fixed texts of the layout, while the texts that change as the editor runs,
 * such as the mode status and the angle readouts, come from Object3DStr. Nothing here is computed
 * or changed at run time.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The 3D scene editor: its menu entries and the labels of its object pages; its title is its own, set at run
// time. Its layout holds the Japanese texts.
constexpr TCaptionRow kObject3DDialogCaptionRows[] = {
    {"ObjectItem", TCaptionProperty::Caption, nullptr, L"Object", L"对象(&O)"},
    {"CameraItem", TCaptionProperty::Caption, nullptr, L"Camera", L"摄像机(&C)"},
    {"SceneItem", TCaptionProperty::Caption, nullptr, L"Scene", L"场景(&S)"},
    {"ObjectAddBoxItem", TCaptionProperty::Caption, nullptr, L"Add Box", L"添加立方体(&B)"},
    {"ObjectAddPlaneItem", TCaptionProperty::Caption, nullptr, L"Add Plane", L"添加平面(&P)"},
    {"ObjectAddRoofItem", TCaptionProperty::Caption, nullptr, L"Add Roof", L"添加屋顶(&R)"},
    {"ObjectAddStairwayItem", TCaptionProperty::Caption, nullptr, L"Add Stairway", L"添加楼梯(&S)"},
    {"ObjectAddFileItem", TCaptionProperty::Caption, nullptr, L"Add From File...", L"从文件添加(&F)..."},
    {"ObjectGroundItem", TCaptionProperty::Caption, nullptr, L"Ground", L"贴紧地面(&G)"},
    {"ObjectBillboardItem", TCaptionProperty::Caption, nullptr, L"Always Front", L"总是向前(&M)"},
    {"ObjectDupItem", TCaptionProperty::Caption, nullptr, L"Duplicate", L"复制(&C)"},
    {"ObjectConvertItem", TCaptionProperty::Caption, nullptr, L"Convert/Transform", L"转换/变换(&T)"},
    {"ObjectConvertBoxItem", TCaptionProperty::Caption, nullptr, L"Convert to Box", L"转换为立方体(&B)"},
    {"ObjectConvertPlaneItem", TCaptionProperty::Caption, nullptr, L"Convert to Plane", L"转换为平面(&P)"},
    {"ObjectConvertRoofItem", TCaptionProperty::Caption, nullptr, L"Convert to Roof", L"转换为屋顶(&R)"},
    {"ObjectConvertNormalItem", TCaptionProperty::Caption, nullptr, L"Invert Normal", L"反转法线(&N)"},
    {"ObjectConvertXItem", TCaptionProperty::Caption, nullptr, L"Invert by X Axis", L"反转 X 轴(&X)"},
    {"ObjectConvertYItem", TCaptionProperty::Caption, nullptr, L"Invert by Y Axis", L"反转 Y 轴(&Y)"},
    {"ObjectConvertZItem", TCaptionProperty::Caption, nullptr, L"Invert by Z Axis", L"反转 Z 轴(&Z)"},
    {"ObjectRotXItem", TCaptionProperty::Caption, nullptr, L"Rotate 90 deg around X Axis",
     L"以 X 轴为中心旋转 90 度(&1)"},
    {"ObjectRotYItem", TCaptionProperty::Caption, nullptr, L"Rotate 90 deg around Y Axis",
     L"以 Y 轴为中心旋转 90 度(&2)"},
    {"ObjectRotZItem", TCaptionProperty::Caption, nullptr, L"Rotate 90 deg around Z Axis",
     L"以 Z 轴为中心旋转 90 度(&3)"},
    {"ObjectDeleteItem", TCaptionProperty::Caption, nullptr, L"Delete", L"删除(&D)"},
    {"ObjectPropItem", TCaptionProperty::Caption, nullptr, L"Property...", L"属性(&O)..."},
    {"CameraAddItem", TCaptionProperty::Caption, nullptr, L"Save Current Camera", L"保存当前视点(&A)"},
    {"CameraDefaultItem", TCaptionProperty::Caption, nullptr, L"Set Default Camera", L"设置标准摄影机(&C)"},
    {"CameraActiveItem", TCaptionProperty::Caption, nullptr, L"Attention to Object", L"聚焦到对象(&O)"},
    {"CameraInitItem", TCaptionProperty::Caption, nullptr, L"Initialize", L"初始化摄像机(&I)"},
    {"SceneCullingItem", TCaptionProperty::Caption, nullptr, L"Hide the Back", L"隐藏背面(&C)"},
    {"SceneShadowingItem", TCaptionProperty::Caption, nullptr, L"Drop Shadow", L"投影(&S)"},
    {"SceneOverlayItem", TCaptionProperty::Caption, nullptr, L"Overlay Canvas", L"叠加显示画布(&O)"},
    {"LabelBoxLong", TCaptionProperty::Caption, nullptr, L"Div (Long)", L"长边分割数"},
    {"LabelBoxShort", TCaptionProperty::Caption, nullptr, L"Div (Short)", L"短边分割数"},
    {"LabelPlaneLong", TCaptionProperty::Caption, nullptr, L"Div (Long)", L"长边分割数"},
    {"LabelPlaneShort", TCaptionProperty::Caption, nullptr, L"Div (Short)", L"短边分割数"},
    {"LabelPlaneTemplate", TCaptionProperty::Caption, nullptr, L"Template", L"规格"},
    {"LabelCameraAngle", TCaptionProperty::Caption, nullptr, L"AOV", L"视角"},
    {"LabelCameraRot", TCaptionProperty::Caption, nullptr, L"Rot", L"旋转"},
    {"CheckBoxDefaultCamera", TCaptionProperty::Caption, nullptr, L"Default Camera", L"标准摄影机"},
    {"ButtonCameraUpdate", TCaptionProperty::Caption, nullptr, L"Update", L"更新"},
    {"LabelRoofLong", TCaptionProperty::Caption, nullptr, L"Div (Long)", L"长边分割数"},
    {"LabelRoofShort", TCaptionProperty::Caption, nullptr, L"Div (Short)", L"短边分割数"},
    {"LabelRoofCenter", TCaptionProperty::Caption, nullptr, L"Center", L"中心"},
    {"LabelStairwayLong", TCaptionProperty::Caption, nullptr, L"Div (Long)", L"长边分割数"},
    {"LabelStairwayShort", TCaptionProperty::Caption, nullptr, L"Div (Short)", L"短边分割数"},
    {"LabelStairwayStep", TCaptionProperty::Caption, nullptr, L"Steps", L"阶数"},
    {"CheckBoxObjAspect", TCaptionProperty::Caption, nullptr, L"Constrain Proportions", L"约束比例"},
};

} // namespace

// A row reaches one component, so equal labels on different pages need a row each: "Div (Long)"
// stands four times, for box, plane, roof and stairway. The component names are plain strings that
// the compiler cannot check against the layout, so a component renamed there has to be renamed in
// its row as well. The Chinese menu entries carry an access key in brackets, such as (&B) for the
// box, and the English ones have none; a new Chinese entry needs a key that is still free in its
// own menu.
const TCaptionTable& Object3DDialogCaptions() {
    // The form's name is stored with the rows because component names are unique only within a
    // form: LabelName, for one, also occurs in the property dialogs of other objects. Being static
    // and constexpr, the table is built at compile time, so the first call does no work and needs
    // no earlier setup.
    static constexpr TCaptionTable kTable{"FormObject3D", kObject3DDialogCaptionRows};
    // The reference stays valid until the program ends and is the same at each call, so a caller
    // may keep it and must not free it.
    return kTable;
}

} // namespace kiln
