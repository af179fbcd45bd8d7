/*
 * Stores a 3D vector scene as XML attributes and child elements, and fills a scene from them
 * again. The writing and reading helpers mirror each other, so an attribute name, a type string or
 * a rule for when a value is present has to change on both sides together. Reading stops at the
 * first required value that fails, and that result travels up through ReadObject and ReadScene to
 * the caller, with whatever was read before it left in the scene.
 */
#include "core/scene3d/scene3d_xml.h"

#include "core/base/xml_helpers.h"
#include "core/fileio/vector_layer_values.h"
#include "core/scene3d/vector_scene3d.h"

#include <algorithm>

namespace kiln {
namespace {

using tinyxml2::XMLElement;

// The most divisions or steps the editor's spinners offer.
constexpr int kMaxSceneCount = 1024;

// The counters the file keeps: camera, box, plane, roof, stairway.
constexpr const char* kCounterNames[] = {"camera", "box", "plane", "roof", "stairway"};

void SetVector3(XMLElement* e, const char* x, const char* y, const char* z, const CVector3& v) {
    SetVectorReal(e, x, v.x);
    SetVectorReal(e, y, v.y);
    SetVectorReal(e, z, v.z);
}

// Serves both the scene's camera and camera objects. Pitch, yaw and roll go out as rx, ry and rz,
// the names ReadView expects.
void WriteView(XMLElement* e, const TPrimitive3DCamera& view) {
    SetVector3(e, "ax", "ay", "az", view.aim);
    SetVectorReal(e, "distance", view.distance);
    SetVectorReal(e, "rx", view.pitch);
    SetVectorReal(e, "ry", view.yaw);
    SetVectorReal(e, "rz", view.roll);
    SetVectorReal(e, "angle", view.angle);
}

void WriteMesh(XMLElement* e, const CObject3D& o) {
    XMLElement* vertices = e->InsertNewChildElement("Vertices");
    // Faces refer to vertices by position in this list, so the vertices must be written in their
    // stored order.
    for (const CVertex3D& v : o.vertices)
        SetVector3(vertices->InsertNewChildElement("Vertex"), "x", "y", "z", v.pos);
    XMLElement* mesh = e->InsertNewChildElement("Mesh");
    for (const CFace3D& f : o.mesh) {
        XMLElement* face = mesh->InsertNewChildElement("Face");
        SetVectorInt(face, "num", f.num);
        SetVectorInt(face, "idx0", f.idx[0]);
        SetVectorInt(face, "idx1", f.idx[1]);
        SetVectorInt(face, "idx2", f.idx[2]);
        // ReadMesh asks for idx3 only when num is 4, so a triangle goes without it.
        if (f.num == 4) SetVectorInt(face, "idx3", f.idx[3]);
    }
}

void WriteKind(XMLElement* e, const CObject3D& o) {
    switch (o.kind) {
    case PrimitiveCamera:
        e->SetAttribute("type", "camera");
        WriteView(e, o.camera);
        SetVectorBool(e, "defaultCamera", o.defaultCamera);
        break;
    case PrimitiveBox:
        e->SetAttribute("type", "box");
        SetVector3(e, "x", "y", "z", CVector3(o.boxX, o.boxY, o.boxZ));
        break;
    case PrimitiveRoof:
        e->SetAttribute("type", "roof");
        SetVector3(e, "x", "y", "z", CVector3(o.roofX, o.roofY, o.roofZ));
        SetVectorReal(e, "m", o.roofCenter);
        break;
    case PrimitiveStairway:
        e->SetAttribute("type", "stairway");
        SetVector3(e, "x", "y", "z", CVector3(o.stairwayX, o.stairwayY, o.stairwayZ));
        SetVectorInt(e, "n", o.stairwaySteps);
        break;
    case PrimitivePlaneXZ:
        e->SetAttribute("type", "plane_xz");
        SetVectorReal(e, "x", o.planeX);
        SetVectorReal(e, "z", o.planeZ);
        SetVectorBool(e, "stage", o.stage);
        break;
    case PrimitiveObj:
        e->SetAttribute("type", "obj");
        SetVector3(e, "x", "y", "z", CVector3(o.objSizeX, o.objSizeY, o.objSizeZ));
        WriteMesh(e, o);
        break;
    default:
        break;
    }
}

void WriteObject(XMLElement* e, const CObject3D& o) {
    WriteKind(e, o);
    // A camera is placed by the view WriteKind has written, so it gets no position, turns or
    // divisions here. ReadObject likewise returns before asking for them.
    if (o.kind != PrimitiveCamera) {
        SetVector3(e, "px", "py", "pz", o.pos);
        SetVectorReal(e, "rx", o.rx);
        SetVectorReal(e, "ry", o.ry);
        SetVectorReal(e, "rz", o.rz);
        SetVectorInt(e, "divlong", o.divLong);
        SetVectorInt(e, "divshort", o.divShort);
    }
    SetAttributeUnicode(e, "name", o.name);
    SetVectorBool(e, "visible", o.visible);
    SetVectorColor(e, "color", o.color);
    SetVectorBool(e, "billboard", o.billboard);
}

bool ReadVector3(const XMLElement* e, const char* x, const char* y, const char* z, CVector3& v) {
    // Stops at the first component that fails, by which time the earlier ones may already have
    // been replaced in v.
    return ReadVectorReal(e, x, v.x) && ReadVectorReal(e, y, v.y) && ReadVectorReal(e, z, v.z);
}

// A count read as an integer and held to the editor's range at the top.
bool ReadCount(const XMLElement* e, const char* name, int& value) {
    if (!ReadVectorInt(e, name, value)) return false;
    // A stored 5000 becomes 1024; values below the limit pass through as read.
    value = std::min(value, kMaxSceneCount);
    return true;
}

// The view of the scene camera or of a camera object; the roll is kept when missing.
bool ReadView(const XMLElement* e, CCamera3D& camera) {
    // Values go straight into the camera, so a failure part way leaves the earlier ones changed.
    // The roll comes last and through the keeping reader, which lets a file without rz still load.
    return ReadVector3(e, "ax", "ay", "az", camera.aim) && ReadVectorReal(e, "distance", camera.distance) &&
           ReadVectorReal(e, "rx", camera.pitch) && ReadVectorReal(e, "ry", camera.yaw) &&
           ReadVectorReal(e, "angle", camera.angle) && ReadVectorRealKept(e, "rz", camera.roll);
}

bool ReadMesh(const XMLElement* e, CObject3D& o) {
    CVector3 size;
    if (!ReadVector3(e, "x", "y", "z", size)) return false;
    // Everything is gathered in local lists and handed to SetObj only once the whole mesh has been
    // read, so a bad vertex or face does not leave half a mesh in the object.
    CVertices3D vertices;
    CMesh3D mesh;
    const XMLElement* list = e->FirstChildElement("Vertices");
    for (const XMLElement* v = list ? list->FirstChildElement("Vertex") : nullptr; v;
         v = v->NextSiblingElement("Vertex")) {
        CVector3 p;
        if (!ReadVector3(v, "x", "y", "z", p) || !vertices.Add(p.x, p.y, p.z)) return false;
    }
    list = e->FirstChildElement("Mesh");
    for (const XMLElement* f = list ? list->FirstChildElement("Face") : nullptr; f;
         f = f->NextSiblingElement("Face")) {
        int num = 0, idx[4] = {0, 0, 0, 0};
        if (!ReadVectorInt(f, "num", num) || !ReadVectorInt(f, "idx0", idx[0]) ||
            !ReadVectorInt(f, "idx1", idx[1]) || !ReadVectorInt(f, "idx2", idx[2]) ||
            (num == 4 && !ReadVectorInt(f, "idx3", idx[3])))
            return false;
        // A face that is neither a triangle nor a quadrilateral is skipped and reading goes on,
        // whereas a null from Add fails the load. Even a skipped face must have a readable num and
        // its first three indices.
        const bool added = num == 3   ? mesh.Add(idx[0], idx[1], idx[2]) != nullptr
                           : num == 4 ? mesh.Add(idx[0], idx[1], idx[2], idx[3]) != nullptr
                                      : true;
        if (!added) return false;
    }
    // SetObj leaves out the faces that name a vertex the list does not have.
    return o.SetObj(vertices, mesh, size.x, size.y, size.z);
}

bool ReadKind(const XMLElement* e, CObject3D& o) {
    const std::string_view type = VectorAttribute(e, "type");
    CVector3 size;
    if (type == "camera") {
        CCamera3D camera;
        if (!ReadView(e, camera)) return false;
        // SetAim has to follow ReadView, since it works on the values just read, and it comes
        // before SetCamera hands the camera to the object.
        camera.SetAim();
        o.SetCamera(camera);
        o.defaultCamera = ReadVectorFlag(e, "defaultCamera");
        return true;
    }
    if (type == "box") return ReadVector3(e, "x", "y", "z", size) && o.SetBox(size.x, size.y, size.z);
    if (type == "roof") {
        double m = 0.0;
        // The chain calls the setter only when all its attributes were read, and a refusal by the
        // setter fails the load as well.
        return ReadVector3(e, "x", "y", "z", size) && ReadVectorReal(e, "m", m) &&
               o.SetRoof(size.x, size.y, size.z, m);
    }
    if (type == "stairway") {
        int steps = 0;
        // ReadCount caps the steps before SetStairway sees them, so a stored count of a million
        // asks for 1024 steps.
        return ReadVector3(e, "x", "y", "z", size) && ReadCount(e, "n", steps) &&
               o.SetStairway(size.x, size.y, size.z, steps);
    }
    if (type == "plane_xz") {
        if (!ReadVectorReal(e, "x", size.x) || !ReadVectorReal(e, "z", size.z) ||
            !o.SetPlaneXZ(size.x, size.z, 1, 1))
            return false;
        ReadVectorFlagKept(e, "stage", o.stage);
        return true;
    }
    if (type == "obj") return ReadMesh(e, o);
    return true; // any other kind stays a new object
}

bool ReadObject(const XMLElement* e, CObject3D& o) {
    // Read first but applied last, so neither a camera nor an object whose reading fails takes the
    // stored colour.
    const TBpp32 color = ReadVectorColor(e, "color");
    o.name = AttributeUnicode(e, "name");
    ReadVectorFlagKept(e, "visible", o.visible);
    ReadVectorFlagKept(e, "billboard", o.billboard);
    if (!ReadKind(e, o)) return false;
    // A camera takes no placement, divisions or colour.
    if (o.kind == PrimitiveCamera) return true;
    // Unlike the flags above, these are required: one that cannot be read fails the whole scene.
    if (!ReadVector3(e, "px", "py", "pz", o.pos) || !ReadVectorReal(e, "ry", o.ry) ||
        !ReadVectorReal(e, "rx", o.rx) || !ReadVectorReal(e, "rz", o.rz) ||
        !ReadCount(e, "divlong", o.divLong) || !ReadCount(e, "divshort", o.divShort))
        return false;
    o.color = color;
    return true;
}

bool ReadScene(const XMLElement& e, CVectorScene3D& s, int32_t* passedOver) {
    s.scene.culling = ReadVectorFlag(&e, "culling");
    s.scene.shadowing = ReadVectorFlag(&e, "shadowing");
    if (const XMLElement* counts = e.FirstChildElement("ObjectCount")) {
        // The index ties each name to its slot in primitiveCount, so the order of kCounterNames
        // must match the order of those slots.
        for (int k = 0; k < 5; ++k)
            if (!ReadVectorInt(counts, kCounterNames[k], s.objects.primitiveCount[k])) return false;
    }
    if (const XMLElement* camera = e.FirstChildElement("Camera")) {
        if (!ReadView(camera, s.scene)) return false;
        s.scene.SetAim();
    }
    const XMLElement* objects = e.FirstChildElement("Objects");
    for (const XMLElement* o = objects ? objects->FirstChildElement("Object") : nullptr; o;
         o = o->NextSiblingElement("Object")) {
        // A full list passes the remaining objects over, counted for the artist.
        CObject3D* object = s.objects.Add();
        // The counter is added to and not reset, so the caller must pass a valid pointer with a
        // starting value. Three refused objects raise it by three and reading still succeeds. An
        // object that fails to read ends the loop but stays in the list, as do those before it.
        if (!object)
            ++*passedOver;
        else if (!ReadObject(o, *object))
            return false;
    }
    return true;
}

} // namespace

bool WriteScene3DXml(const CMangaVector& object, XMLElement& element) {
    // The cast also gives null when there is no scene at all, so false is returned before anything
    // is written to the element.
    const auto* s = dynamic_cast<const CVectorScene3D*>(object.m_scene.get());
    if (!s) return false;
    SetVectorBool(&element, "culling", s->scene.culling);
    SetVectorBool(&element, "shadowing", s->scene.shadowing);
    XMLElement* counts = element.InsertNewChildElement("ObjectCount");
    for (int k = 0; k < 5; ++k) SetVectorInt(counts, kCounterNames[k], s->objects.primitiveCount[k]);
    const CCamera3D& c = s->scene;
    // The view is filled by position, so this order must follow the members of TPrimitive3DCamera;
    // swapping two angles would still compile.
    WriteView(element.InsertNewChildElement("Camera"), {c.aim, c.distance, c.pitch, c.yaw, c.roll, c.angle});
    XMLElement* objects = element.InsertNewChildElement("Objects");
    for (int i = 0; i < s->objects.count(); ++i)
        WriteObject(objects->InsertNewChildElement("Object"), *s->objects[i]);
    return true;
}

bool ReadScene3DXml(CMangaVector& object, const XMLElement& element, int32_t* passedOver) {
    CVectorScene3D* s = AsVectorScene3D(object.m_scene.get());
    if (!s) return false;
    const bool ok = ReadScene(element, *s, passedOver);
    // Runs after a failed read too, because the list may already hold objects added before the
    // failure. The result is kept in ok so that this call comes before the return.
    s->objects.AfterEdit();
    return ok;
}

} // namespace kiln
