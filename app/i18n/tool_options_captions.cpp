/*
 * Gives the tool options panel its English and Chinese texts through one constant table. A row
 * pairs a control's name with the property to set and the texts for it, and the nameless first row
 * sets the title. ToolOptionsCaptions() returns the rows together with the form name they belong
 * to; nothing here touches a control or changes state. Controls that share a wording still have a
 * row each, while the anti-aliasing rows take theirs from the constants in aa_str.h.
 */
#include "app/i18n/aa_str.h"
#include "app/i18n/panel_captions.h"

namespace kiln {

namespace {

// The tool options panel's title and the captions of its per-tool pages; the seven anti-aliasing
// check boxes share AAStr's texts.
// A row without Japanese keeps the layout's text in Japanese.
// The Chinese texts of the rows marked "ours" are our own choice.
constexpr TCaptionRow kToolOptionsCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Option", L"工具选项"},
    {"LabelNoToolOption", TCaptionProperty::Caption, nullptr, L"No Tool Settings", L"无可用工具设置"},
    {"LabelLatency", TCaptionProperty::Caption, nullptr, L"Stabilization", L"防抖"},           // ours
    {"CheckBoxBrushBezier", TCaptionProperty::Caption, nullptr, L"Curve Interp", L"曲线插值"}, // ours
    {"CheckBoxBrushPress", TCaptionProperty::Caption, nullptr, L"Pen Pressure", L"笔压"},      // ours
    {"CheckBoxBrushAA", TCaptionProperty::Caption, nullptr, kAntiAliasingEn, kAntiAliasingZh},
    {"CheckBoxBrushDither", TCaptionProperty::Caption, nullptr, L"Dither", L"抖动"}, // ours
    {"CheckBoxErasePressureSize", TCaptionProperty::Caption, nullptr, L"Size by Pressure",
     L"笔压影响大小"}, // ours
    {"CheckBoxErasePressureTrans", TCaptionProperty::Caption, nullptr, L"Opacity by Pressure",
     L"笔压影响不透明度"},                                                                // ours
    {"CheckBoxEraseFade", TCaptionProperty::Caption, nullptr, L"Soft Edge", L"柔化边缘"}, // ours
    {"CheckBoxEraseDither", TCaptionProperty::Caption, nullptr, L"Dither", L"抖动"},      // ours
    {"LabelFillOpacity", TCaptionProperty::Caption, nullptr, L"Alpha", L"浓度"},          // ours: 30 px wide
    {"CheckBoxFillAA", TCaptionProperty::Caption, nullptr, kAntiAliasingEn, kAntiAliasingZh},
    {"CheckBoxFillCenter", TCaptionProperty::Caption, nullptr, L"Center", L"从中心"},               // ours
    {"CheckBoxFillOddEven", TCaptionProperty::Caption, nullptr, L"Odd/Even", L"奇偶规则"},          // ours
    {"CheckBoxFillAspect", TCaptionProperty::Caption, nullptr, L"Keep Square", L"保持正方形"},      // ours
    {"CheckBoxFillRound", TCaptionProperty::Caption, nullptr, L"Round", L"圆角"},                   // ours
    {"LabelFillRoundRate", TCaptionProperty::Caption, nullptr, L"Ratio", L"比例"},                  // ours
    {"LabelFillWidth", TCaptionProperty::Caption, nullptr, L"Width", L"宽度"},                      // ours
    {"RadioButtonVertex", TCaptionProperty::Caption, nullptr, L"Select/Operation", L"选择/操作"},   // ours
    {"RadioButtonVertexAdd", TCaptionProperty::Caption, nullptr, L"(+)Add Vertex", L"(+)添加顶点"}, // ours
    {"RadioButtonVertexDelete", TCaptionProperty::Caption, nullptr, L"(-)Delete Vertex",
     L"(-)删除顶点"},                                                                     // ours
    {"RadioButtonVertexPick", TCaptionProperty::Caption, nullptr, L"Transform", L"变换"}, // ours
    {"CheckBoxEnvDiv", TCaptionProperty::Caption, nullptr, L"Use Environment Settings",
     L"使用环境设置"},                                                             // ours
    {"LabelDivWidth", TCaptionProperty::Caption, nullptr, L"Kerning", L"字距"},    // ours
    {"LabelDivHeight", TCaptionProperty::Caption, nullptr, L"Leading", L"行距"},   // ours
    {"LabelRefBucket", TCaptionProperty::Caption, nullptr, L"Refer", L"参照"},     // ours
    {"LabelBucketExpand", TCaptionProperty::Caption, nullptr, L"Expand", L"扩展"}, // ours
    {"CheckBoxBucketAA", TCaptionProperty::Caption, nullptr, kAntiAliasingEn, kAntiAliasingZh},
    {"CheckBoxBucketProtect", TCaptionProperty::Caption, nullptr, L"Protect Lineart", L"保护线稿"}, // ours
    {"CheckBoxBucketLeak", TCaptionProperty::Caption, nullptr, L"Close the gap", L"Close the gap"},
    {"LabelBucketTole", TCaptionProperty::Caption, nullptr, L"Tolerance", L"Tolerance"},
    {"LabelGradColor", TCaptionProperty::Caption, nullptr, L"Color", L"颜色"}, // ours
    {"LabelGradType", TCaptionProperty::Caption, nullptr, L"Type", L"类型"},   // ours
    {"LabelGradWrap", TCaptionProperty::Caption, nullptr, L"Wrap", L"重复"},   // ours
    {"CheckBoxTextAA", TCaptionProperty::Caption, nullptr, kAntiAliasingEn, kAntiAliasingZh},
    {"CheckBoxMoveActive", TCaptionProperty::Caption, nullptr, L"Select Clicked Layer",
     L"选择点击的图层"}, // ours
    {"ButtonLayerDone", TCaptionProperty::Caption, nullptr, L"Determine Position", L"Determine Position"},
    {"CheckBoxMoveUndo", TCaptionProperty::Caption, nullptr, L"Determine by Each Drag",
     L"Determine by Each Drag"},
    {"CheckBoxSelectAA", TCaptionProperty::Caption, nullptr, kAntiAliasingEn, kAntiAliasingZh},
    {"CheckBoxSelectCenter", TCaptionProperty::Caption, nullptr, L"Center", L"从中心"},          // ours
    {"CheckBoxSelectOddEven", TCaptionProperty::Caption, nullptr, L"Odd/Even", L"奇偶规则"},     // ours
    {"CheckBoxSelectAspect", TCaptionProperty::Caption, nullptr, L"Keep Square", L"保持正方形"}, // ours
    {"CheckBoxSelectRound", TCaptionProperty::Caption, nullptr, L"Round", L"圆角"},              // ours
    {"LabelSelectRoundRatio", TCaptionProperty::Caption, nullptr, L"Ratio", L"比例"},            // ours
    {"LabelRefWand", TCaptionProperty::Caption, nullptr, L"Refer", L"参照"},                     // ours
    {"LabelWandExpand", TCaptionProperty::Caption, nullptr, L"Expand", L"扩展"},                 // ours
    {"CheckBoxWandAA", TCaptionProperty::Caption, nullptr, kAntiAliasingEn, kAntiAliasingZh},
    {"CheckBoxWandRef", TCaptionProperty::Caption, nullptr, L"Refer to Selection too",
     L"同时参照选区"}, // ours
    {"CheckBoxWandLeak", TCaptionProperty::Caption, nullptr, L"Close the gap", L"Close the gap"},
    {"LabelWandTole", TCaptionProperty::Caption, nullptr, L"Tolerance", L"Tolerance"},
    {"RadioButtonSelectPen", TCaptionProperty::Caption, nullptr, L"Pen", L"笔"},          // ours
    {"RadioButtonSelectErase", TCaptionProperty::Caption, nullptr, L"Eraser", L"橡皮擦"}, // ours
    {"CheckBoxSelectPenAA", TCaptionProperty::Caption, nullptr, kAntiAliasingEn, kAntiAliasingZh},
    {"CheckBoxSpoitIgnore", TCaptionProperty::Caption, nullptr, L"Ignore Layer Color",
     L"忽略图层颜色"}, // ours
    {"CheckBoxSpoitDraft", TCaptionProperty::Caption, nullptr, L"Ignore Draft Layer",
     L"忽略草稿图层"},                                                        // ours
    {"LabelStampMode", TCaptionProperty::Caption, nullptr, L"Mode", L"模式"}, // ours
    {"LabelStampType", TCaptionProperty::Caption, nullptr, L"Type", L"类型"}, // ours
};

} // namespace

// To reword a caption, look for its twin first: the Fill and Select controls have separate rows
// for Center, Odd/Even, Keep Square, Round and Ratio, and the Bucket and Wand controls for Refer,
// Expand, Close the gap and Tolerance. Nothing ties these pairs together, so a new text for
// CheckBoxFillRound leaves CheckBoxSelectRound with the old one. Control names have to be copied
// exactly, since even twins can differ: LabelFillRoundRate in one set, LabelSelectRoundRatio in
// the other.
const TCaptionTable& ToolOptionsCaptions() {
    // The form name and the rows travel together, so a caller gets both from one reference. As a
    // static constexpr object the table is a compile-time constant, and its rows must stay
    // constant expressions too: a text fetched at run time would not compile here. Some rows,
    // LabelBucketTole for one, hold the same English words in both text columns, so a filled last
    // column does not prove that a Chinese text exists.
    static constexpr TCaptionTable kTable{"FormControl", kToolOptionsCaptionRows};
    // The reference holds for the whole run because kTable has static storage; without it the
    // reference would outlive its object. Callers share this one table and see it as const, so a
    // caption cannot be adjusted for a single caller.
    return kTable;
}

} // namespace kiln
