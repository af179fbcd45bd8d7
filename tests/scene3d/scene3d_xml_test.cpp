// The scenes of 3D vector objects in vector-layer files: what the elements hold, how missing and
// hostile values read, and whole scenes through a document and a ".vov" file.
#include "core/scene3d/scene3d_xml.h"

#include "core/scene3d/vector_scene3d.h"
#include "tests/fileio/vector_layer_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;

// The comparison is exact, with no tolerance, so it suits only coordinates that come through the
// file's text unchanged, such as 5, 6 and 7. Derived values that lose digits need EXPECT_NEAR.
void ExpectSamePoint(const CVector3& a, const CVector3& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}

// Gives the tests two ways in: AddScene builds a scene in the fixture's own layer for the writing
// tests, and Read turns a piece of XML into a scene in a fresh layer for the reading tests.
class Scene3DXmlTest : public test::VectorLayerTest {
protected:
    // InstallScene3D comes before the base set-up, so whatever that set-up creates already finds
    // it done.
    void SetUp() override {
        InstallScene3D();
        VectorLayerTest::SetUp();
    }

    // The returned pointer is borrowed: the vector's m_scene owns the scene, so it is good only
    // while that vector lives. The box set here is where the 10, 20, 300 and 200 in the expected
    // texts come from.
    CVectorScene3D* AddScene() {
        CMangaVector* v = Add();
        v->Set3D(L"scene");
        v->m_box = NRECT(10, 20, 300, 200);
        return AsVectorScene3D(v->m_scene.get());
    }

    // The scene read from one "S" element, or null when the read fails.
    CVectorScene3D* Read(const std::string& element, CMangaLayer** into = nullptr) {
        tinyxml2::XMLDocument document;
        // OpenVectorLayer is given a root element and reads the "S" elements below it, so a lone
        // element needs a parent around it.
        const std::string text = "<L>" + element + "</L>";
        EXPECT_EQ(document.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS);
        CMangaLayer* read = NewLayer();
        // Handed out before the read, so that a caller can look at the layer even when the read
        // fails and the result is null.
        if (into) *into = read;
        if (!OpenVectorLayer(read, document.RootElement(), nullptr, "", nullptr, nullptr)) return nullptr;
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
        // do not compile in a function that returns a pointer.
        EXPECT_EQ(read->vectors.count(), 1);
        return AsVectorScene3D(read->vectors[0]->m_scene.get());
    }
};

TEST_F(Scene3DXmlTest, AnEmptySceneWritesItsCountersCameraAndAnEmptyObjectList) {
    AddScene();
    // The whole text is compared, so the order of attributes, the indentation and the empty
    // "Objects" element are all part of what is fixed here.
    EXPECT_EQ(Printed(),
              "<Layer>\n"
              "    <S aa=\"false\" name=\"scene\" visible=\"true\" alpha=\"255\" type=\"3d\" x=\"10\" "
              "y=\"20\" w=\"300\" h=\"200\" culling=\"false\" shadowing=\"true\">\n"
              "        <ObjectCount camera=\"0\" box=\"0\" plane=\"0\" roof=\"0\" stairway=\"0\" />\n"
              "        <Camera ax=\"0\" ay=\"0\" az=\"0\" distance=\"600\" rx=\"-0.523599\" ry=\"0\" "
              "rz=\"0\" angle=\"90\" />\n"
              "        <Objects />\n"
              "    </S>\n"
              "</Layer>\n");
}

TEST_F(Scene3DXmlTest, ObjectsWriteTheirKindThenPlacementThenLook) {
    CVectorScene3D* s = AddScene();
    CObject3D* camera = s->objects.Add();
    CCamera3D view;
    camera->SetCamera(view);
    // A position away from the origin shows that it is left out: the expected camera line has no
    // px, and its ax stays 0.
    camera->pos = CVector3(100, 0, 0);
    camera->name = L"cam";
    CObject3D* plane = s->objects.Add();
    // The grid divisions 7 and 9 appear nowhere in the expected line. Its divlong and divshort are
    // separate fields, which stay at 1.
    plane->SetPlaneXZ(500, 400, 7, 9);
    plane->color = Bpp32(0x80123456);
    CObject3D* mesh = s->objects.Add();
    CVertices3D vertices;
    for (int i = 0; i < 4; ++i) vertices.Add(i, i * 2, 0);
    CMesh3D faces;
    faces.Add(0, 1, 2);
    faces.Add(0, 1, 2, 3);
    ASSERT_TRUE(mesh->SetObj(vertices, faces, 10, 20, 30));
    const std::string printed = Printed();
    // Returns the first line that holds the given start, from that start to the end of the line
    // and so without its indentation. A start that is not found gives an empty string, which then
    // fails the comparison and shows the expected text.
    const auto line = [&](const std::string& start) {
        const size_t at = printed.find(start);
        return at == std::string::npos ? std::string() : printed.substr(at, printed.find('\n', at) - at);
    };
    // A camera takes no placement; a plane no divisions of its grid; a colour no alpha.
    EXPECT_EQ(line("<Object type=\"camera\""),
              "<Object type=\"camera\" ax=\"0\" ay=\"0\" az=\"0\" distance=\"600\" rx=\"-0.523599\" ry=\"0\" "
              "rz=\"0\" angle=\"90\" defaultCamera=\"false\" name=\"cam\" visible=\"true\" color=\"FF0000\" "
              "billboard=\"false\" />");
    EXPECT_EQ(
        line("<Object type=\"plane_xz\""),
        "<Object type=\"plane_xz\" x=\"500\" z=\"400\" stage=\"false\" px=\"0\" py=\"0\" pz=\"0\" rx=\"0\" "
        "ry=\"0\" rz=\"0\" divlong=\"1\" divshort=\"1\" name=\"\" visible=\"true\" color=\"123456\" "
        "billboard=\"false\" />");
    // This line ends in ">" and not "/>" because the vertices and faces follow as child elements.
    // Only an imported mesh is expected to carry them; the plane above closes at once.
    EXPECT_EQ(line("<Object type=\"obj\""),
              "<Object type=\"obj\" x=\"10\" y=\"20\" z=\"30\" px=\"0\" py=\"0\" "
              "pz=\"0\" rx=\"0\" ry=\"0\" rz=\"0\" divlong=\"1\" divshort=\"1\" "
              "name=\"\" visible=\"true\" color=\"FF0000\" billboard=\"false\">");
    EXPECT_EQ(line("<Vertex "), "<Vertex x=\"0\" y=\"0\" z=\"0\" />");
    EXPECT_EQ(line("<Face num=\"3\""), "<Face num=\"3\" idx0=\"0\" idx1=\"1\" idx2=\"2\" />");
    EXPECT_EQ(line("<Face num=\"4\""), "<Face num=\"4\" idx0=\"0\" idx1=\"1\" idx2=\"2\" idx3=\"3\" />");
}

TEST_F(Scene3DXmlTest, ReadingFillsDefaultsAndHoldsHostileValues) {
    // The check gets the vector as well as the scene, because the box, name and type are kept on
    // the vector and the rest in the scene.
    struct Case {
        const char* element;
        std::function<void(const CVectorScene3D&, const CMangaVector&)> check;
    };
    const std::vector<Case> cases = {
        {R"(<S type="3d" name="n" />)",
         [](const CVectorScene3D& s, const CMangaVector& v) {
             EXPECT_EQ(v.m_prop.m_type, Vector3D);
             EXPECT_EQ(v.m_prop.m_name, L"n");
             EXPECT_EQ(v.m_box, NRECT(0, 0, 0, 0));
             // With no "Camera" element the scene keeps its own defaults of 600 and 90. Once the
             // element is there, an attribute it lacks reads as 0 instead, as the camera case
             // below shows for the angle.
             EXPECT_EQ(s.scene.distance, 600);
             EXPECT_EQ(s.scene.angle, 90);
             // A missing flag reads as false, even though a new scene has shadowing on and is
             // written with "true".
             EXPECT_FALSE(s.scene.shadowing);
             EXPECT_EQ(s.objects.count(), 0);
             EXPECT_EQ(s.objects.primitiveCount[0], 0);
         }},
        {R"(<S type="3d" x="1.9" w="640" h="480" shadowing="true" culling="true"><ObjectCount box="3" /></S>)",
         [](const CVectorScene3D& s, const CMangaVector& v) {
             // The fraction is cut off, not rounded: 1.9 becomes 1. The missing y reads as 0.
             EXPECT_EQ(v.m_box, NRECT(1, 0, 640, 480));
             EXPECT_TRUE(s.scene.shadowing);
             EXPECT_TRUE(s.scene.culling);
             // The counters follow the order of the written attributes: slot 0 is camera and slot
             // 1 is box.
             EXPECT_EQ(s.objects.primitiveCount[1], 3);
             EXPECT_EQ(s.objects.primitiveCount[0], 0);
         }},
        {R"(<S type="3d"><Camera ax="1" distance="50" rx="-0.5" ry="0.25" /></S>)",
         [](const CVectorScene3D& s, const CMangaVector&) {
             EXPECT_EQ(s.scene.aim.x, 1);
             EXPECT_EQ(s.scene.distance, 50);
             // The file's rx, ry and rz are the camera's pitch, yaw and roll, in that order.
             EXPECT_EQ(s.scene.pitch, -0.5);
             EXPECT_EQ(s.scene.yaw, 0.25);
             EXPECT_EQ(s.scene.roll, 0);
             EXPECT_EQ(s.scene.angle, 0); // a missing angle of view is 0
         }},
        {R"(<S type="3d"><Objects>
              <Object type="camera" px="100" distance="10" angle="45" rz="0.5" color="00FF00" divlong="9" defaultCamera="true" />
              <Object type="box" x="1" y="2" z="3" px="4" ry="0.5" />
              <Object type="plane" px="7" divshort="3" color="0000ff" />
              <Object type="stairway" x="1" y="1" z="1" n="5000" divlong="5000" divshort="-2" />
              <Object type="roof" x="1" y="2" z="3" m="0.25" />
              <Object type="plane_xz" x="10" z="20" stage="true" />
            </Objects></S>)",
         [](const CVectorScene3D& s, const CMangaVector&) {
             ASSERT_EQ(s.objects.count(), 6);
             const CObject3D& camera = *s.objects[0];
             EXPECT_EQ(camera.kind, PrimitiveCamera);
             // The element gives px 100, divlong 9 and a green colour, and a camera takes none of
             // them: position, division and colour stay as in a new object.
             ExpectSamePoint(camera.pos, CVector3());
             EXPECT_EQ(camera.divLong, 1);
             EXPECT_EQ(camera.color, CObject3D().color);
             EXPECT_EQ(camera.camera.distance, 10);
             EXPECT_EQ(camera.camera.angle, 45);
             EXPECT_EQ(camera.camera.roll, 0.5);
             EXPECT_TRUE(camera.defaultCamera);
             const CObject3D& box = *s.objects[1];
             EXPECT_EQ(box.kind, PrimitiveBox);
             EXPECT_EQ(box.boxZ, 3);
             EXPECT_EQ(box.pos.x, 4);
             EXPECT_EQ(box.ry, 0.5);
             // Missing values do not fall back to those of a new object: divisions read as 0 and
             // not 1, and the colour as opaque black.
             EXPECT_EQ(box.divLong, 0);
             EXPECT_EQ(box.color.Word(), 0xFF000000u);
             const CObject3D& other = *s.objects[2];
             // "plane" is not a known type, the written word being "plane_xz". The object is still
             // kept, with no kind but with its placement and look, so the indexes of those after
             // it do not shift.
             EXPECT_EQ(other.kind, PrimitiveNone);
             EXPECT_EQ(other.pos.x, 7);
             EXPECT_EQ(other.divShort, 3);
             EXPECT_EQ(other.color.Word(), 0xFF0000FFu);
             const CObject3D& stairway = *s.objects[3];
             // Steps and divisions are cut to at most 1024, so 5000 becomes 1024. The limit works
             // only upwards: the divshort of -2 comes through unchanged.
             EXPECT_EQ(stairway.stairwaySteps, 1024);
             EXPECT_EQ(stairway.divLong, 1024);
             EXPECT_EQ(stairway.divShort, -2);
             EXPECT_EQ(s.objects[4]->roofCenter, 0.25);
             EXPECT_TRUE(s.objects[5]->IsStage());
             // The file holds no grid divisions, so a plane that is read gets 1.
             EXPECT_EQ(s.objects[5]->planeDivX, 1);
             // The last object added was active; not a camera, so it stays.
             EXPECT_EQ(s.objects.active(), 5);
         }},
        {R"(<S type="3d"><Objects><Object type="box" /><Object type="camera" /></Objects></S>)",
         [](const CVectorScene3D& s, const CMangaVector&) {
             // An active camera yields to the first object.
             EXPECT_EQ(s.objects.active(), 0);
             // The selection moves along with the active index, so the camera that was added last
             // does not stay selected.
             EXPECT_TRUE(s.objects.selected(0));
             EXPECT_FALSE(s.objects.selected(1));
         }},
        {R"(<S type="3d"><Objects><Object type="obj" x="10" y="10" z="10">
              <Vertices><Vertex x="0" /><Vertex x="1" /><Vertex x="1" y="1" /><Vertex y="1" z="2" /></Vertices>
              <Mesh><Face num="3" idx0="0" idx1="1" idx2="2" /><Face num="5" idx0="0" idx1="1" idx2="2" />
                    <Face num="4" idx0="0" idx1="1" idx2="2" idx3="3" /><Face num="3" idx0="0" idx1="1" idx2="4" />
                    <Face num="3" idx0="-1" idx1="1" idx2="2" /></Mesh>
            </Object></Objects></S>)",
         [](const CVectorScene3D& s, const CMangaVector&) {
             // Faces of another count, or naming a vertex the mesh lacks, are dropped.
             const CObject3D& mesh = *s.objects[0];
             EXPECT_EQ(mesh.kind, PrimitiveObj);
             EXPECT_EQ(mesh.vertices.Count(), 4);
             // Of five faces the first and third stay. With four vertices the valid indexes are 0
             // to 3, so idx2 of 4 and idx0 of -1 both drop their face, and a num of 5 drops the
             // second. Face 1 is therefore the one with four corners.
             ASSERT_EQ(mesh.mesh.Count(), 2);
             EXPECT_EQ(mesh.mesh.Face(1)->num, 4);
             EXPECT_EQ(mesh.mesh.Face(1)->idx[3], 3);
             EXPECT_EQ(mesh.objSizeZ, 10);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        CMangaLayer* into = nullptr;
        const CVectorScene3D* s = Read(c.element, &into);
        // Stops here on a failed read, since both the scene and the layer's first vector are used
        // next.
        ASSERT_NE(s, nullptr);
        c.check(*s, *into->vectors[0]);
    }
}

TEST_F(Scene3DXmlTest, AMalformedNumberInASceneFailsTheRead) {
    // Each element spoils a number in a different place: box, counter, camera, placement and face.
    // A counter must be whole, so 1.5 fails, while a fraction in the vector's box is merely cut.
    // "nan" does not count as a number either.
    for (
        const char* element :
        {R"(<S type="3d" w="wide" />)", R"(<S type="3d"><ObjectCount box="1.5" /></S>)",
         R"(<S type="3d"><Camera angle="nan" /></S>)",
         R"(<S type="3d"><Objects><Object type="box" px="x" /></Objects></S>)",
         R"(<S type="3d"><Objects><Object type="obj"><Mesh><Face num="three" /></Mesh></Object></Objects></S>)"}) {
        SCOPED_TRACE(element);
        CMangaLayer* into = nullptr;
        EXPECT_EQ(Read(element, &into), nullptr);
        // The vector begun for the element must not stay behind in the layer when the read fails.
        EXPECT_EQ(into->vectors.count(), 0);
    }
}

TEST_F(Scene3DXmlTest, ObjectsPastAFullSceneAreCountedAsLeftOut) {
    std::string element = R"(<S type="3d"><Objects>)";
    // Two more than the 1024 objects a scene takes. The read still succeeds, and the two left out
    // are reported through passedOver.
    for (int i = 0; i < 1026; ++i) element += R"(<Object type="box" />)";
    element += "</Objects></S>";
    tinyxml2::XMLDocument document;
    const std::string text = "<L>" + element + "</L>";
    ASSERT_EQ(document.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS);
    CMangaLayer* layer = NewLayer();
    TVectorLayerRead read;
    ASSERT_TRUE(OpenVectorLayer(layer, document.RootElement(), nullptr, "", nullptr, nullptr, &read));
    EXPECT_EQ(AsVectorScene3D(layer->vectors[0]->m_scene.get())->objects.count(), 1024);
    EXPECT_EQ(read.passedOver, 2);
}

TEST_F(Scene3DXmlTest, AWholeSceneThroughADocumentAndAVovFile) {
    CVectorScene3D* s = AddScene();
    s->scene.culling = true;
    s->scene.shadowing = false;
    s->scene.aim = CVector3(1, 2, 3);
    s->scene.yaw = 0.75;
    // Called after the aim and yaw have changed, so that the position compared at the end belongs
    // to these values.
    s->scene.SetAim();
    // Five different values, 1 to 5, so that two counters swapped in writing or reading would
    // show.
    for (int k = 0; k < 5; ++k) s->objects.primitiveCount[k] = k + 1;
    CObject3D* box = s->objects.Add();
    box->SetBox(10, 20, 30);
    box->pos = CVector3(5, 6, 7);
    box->rx = 0.5;
    box->divLong = 4;
    // A character outside ASCII, so the name also tests the conversion of wide text to the file
    // and back.
    box->name = L"\u7bb1";
    box->billboard = true;
    // The alpha has to be FF: it is not written and reads back as FF, so another value would fail
    // the comparison of colours.
    box->color = Bpp32(0xFF804020);
    CObject3D* stairs = s->objects.Add();
    stairs->SetStairway(100, 50, 80, 12);
    stairs->visible = false;
    CObject3D* camera = s->objects.Add();
    CCamera3D view;
    view.distance = 250;
    view.SetAim();
    camera->SetCamera(view);
    // The index 2 is the camera just added, the third object; it must be in the list before it can
    // be named as default.
    s->objects.SetDefaultCamera(2);
    s->objects.set_active(0);

    // Shared by both routes. A failed ASSERT leaves only this lambda, so the test goes on to the
    // file even when the first comparison stops early.
    const auto expectSame = [&](const CMangaLayer* read) {
        ASSERT_EQ(read->vectors.count(), 1);
        const CMangaVector& v = *read->vectors[0];
        EXPECT_EQ(v.m_box, NRECT(10, 20, 300, 200));
        const CVectorScene3D* r = AsVectorScene3D(v.m_scene.get());
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->scene.culling);
        EXPECT_FALSE(r->scene.shadowing);
        ExpectSamePoint(r->scene.aim, s->scene.aim);
        EXPECT_EQ(r->scene.yaw, 0.75);
        // Reals keep six significant digits: the pitch of -30 degrees comes back as -0.523599.
        EXPECT_NEAR(r->scene.pos.x, s->scene.pos.x, 1e-3);
        // The "Camera" element has no eye position, so this checks that reading works it out again
        // from the aim, distance and angles.
        EXPECT_NEAR(r->scene.pos.z, s->scene.pos.z, 1e-3);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(r->objects.primitiveCount[k], k + 1);
        ASSERT_EQ(r->objects.count(), 3);
        const CObject3D& b = *r->objects[0];
        EXPECT_EQ(b.kind, PrimitiveBox);
        EXPECT_EQ(b.boxY, 20);
        ExpectSamePoint(b.pos, box->pos);
        EXPECT_EQ(b.rx, 0.5);
        EXPECT_EQ(b.divLong, 4);
        EXPECT_EQ(b.name, box->name);
        EXPECT_TRUE(b.billboard);
        EXPECT_EQ(b.color, box->color);
        // Equal counts show that the box has its corners again after the read, not just its sizes.
        EXPECT_EQ(b.vertices.Count(), box->vertices.Count());
        EXPECT_EQ(r->objects[1]->stairwaySteps, 12);
        EXPECT_FALSE(r->objects[1]->visible);
        EXPECT_EQ(r->objects[2]->camera.distance, 250);
        EXPECT_EQ(r->objects.DefaultCameraIndex(), 2);
    };
    // First through a document in memory, then through a file on disk, so a failure in only the
    // second points to the file handling.
    expectSame(ThroughDocument());
    const fs::path path = folder / "scene.vov";
    ASSERT_TRUE(SaveVectorLayer(800, 600, layer, path));
    // An outside parser reads the file as well, so that it is checked as well-formed XML by
    // something other than the library that wrote it.
    test::RunCommand("xmllint --noout '" + path.string() + "'");
    // A fresh layer, so that everything compared comes from the file and not from the scene built
    // above.
    CMangaLayer* read = NewLayer();
    ASSERT_TRUE(OpenVectorLayer(read, path, nullptr, nullptr));
    expectSame(read);
}

} // namespace
} // namespace kiln
