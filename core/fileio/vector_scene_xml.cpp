/*
 * Keeps one scene hook in a function-local static, so it exists, with null members, before its
 * first use.
 */
#include "core/fileio/vector_scene_xml.h"

namespace kiln {
namespace {

TVectorSceneXml& Hook() {
    static TVectorSceneXml hook;
    return hook;
}

} // namespace

void SetVectorSceneXml(const TVectorSceneXml& hook) {
    Hook() = hook;
}

const TVectorSceneXml& VectorSceneXml() {
    return Hook();
}

} // namespace kiln
