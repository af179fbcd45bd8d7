/*
 * Tests the list that owns a scene's objects along with its active entry, selection, default
 * camera and counters per kind. Objects are named after their place at creation, so joining the
 * names later shows how adding, copying and deleting changed the order. Much of the checking is
 * about indexes that must follow their object when others are inserted or removed, and about what
 * happens at the limit of 1024 objects and in an empty list.
 */
#include "core/scene3d/objects3d_list.h"
#include "core/scene3d/scene_primitives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kiln;

namespace {

// Appends objects named "0", "1", ... of the given kinds.
void Fill(CObjects3DList& list, const std::vector<TPrimitive3D>& kinds) {
    for (const TPrimitive3D kind : kinds) {
        CObject3D* o = list.Add();
        ASSERT_NE(o, nullptr);
        // The object is already counted, so the first one is named "0". The name stays with it
        // when its index changes.
        o->name = std::to_wstring(list.count() - 1);
        if (kind == PrimitiveCamera) o->SetCamera(CCamera3D());
        if (kind == PrimitiveBox) o->SetBox(10, 20, 30);
        if (kind == PrimitivePlaneXZ) o->SetPlaneXZ(200, 200, 1, 1);
    }
}

// Makes i the active and only selected object.
void Activate(CObjects3DList& list, int i) {
    // The active index has to be set first, because select_adjust puts the selection back on the
    // active object after it was cleared.
    list.set_active(i);
    list.clear_selection();
    list.select_adjust();
}

std::wstring Names(const CObjects3DList& list) {
    // Names are joined without a separator, which stays readable only while each is a single
    // digit, that is for up to ten objects.
    std::wstring names;
    for (int i = 0; i < list.count(); ++i) names += list.get(i)->name;
    return names;
}

std::vector<int> Selected(const CObjects3DList& list) {
    std::vector<int> indexes;
    for (int i = 0; i < list.count(); ++i) {
        if (list.selected(i)) indexes.push_back(i);
    }
    return indexes;
}

} // namespace

TEST(Objects3DListTest, AddUpTo1024) {
    CObjects3DList list;
    int index = -1;
    for (int i = 0; i < 1024; ++i) ASSERT_NE(list.Add(&index), nullptr);
    EXPECT_EQ(index, 1023);
    EXPECT_EQ(Selected(list), std::vector<int>{1023});
    // Reset so that the next checks can tell that a refused Add leaves the index as it was.
    index = -1;
    EXPECT_EQ(list.Add(&index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(list.count(), 1024);
    // Duplicating and the scene functions add an object too, so they meet the same limit, return
    // null and leave the count alone.
    EXPECT_EQ(list.Duplicate(&index), nullptr);
    EXPECT_EQ(SceneAddBox(list, CObject3D::ColorDefault()), nullptr);
    EXPECT_EQ(SceneAddPlane(list, CObject3D::ColorDefault()), nullptr);
    EXPECT_EQ(SceneAddRoof(list, CObject3D::ColorDefault()), nullptr);
    EXPECT_EQ(SceneAddStairway(list, CObject3D::ColorDefault()), nullptr);
    EXPECT_EQ(list.count(), 1024);
}

TEST(Objects3DListTest, DuplicateInsertsAfterTheActiveObject) {
    CObjects3DList list;
    Fill(list, {PrimitiveBox, PrimitiveBox, PrimitiveBox, PrimitiveBox, PrimitiveBox});
    // A size of its own shows that the copy comes from index 2 and not from one of the other
    // boxes.
    list.get(2)->SetBox(7, 8, 9);
    Activate(list, 2);
    int index = -1;
    CObject3D* copy = list.Duplicate(&index);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(list.get(3), copy);
    // The copy keeps the name "2" and stands right behind its source, and the objects after it
    // move up by one.
    EXPECT_EQ(Names(list), L"012234");
    EXPECT_EQ(copy->boxY, 8.0);
    EXPECT_EQ(copy->vertices.Count(), 8);
    EXPECT_EQ(list.active(), 3);
    EXPECT_EQ(Selected(list), std::vector<int>{3});

    // The last object's copy goes to the end.
    Activate(list, 5);
    ASSERT_NE(list.Duplicate(&index), nullptr);
    EXPECT_EQ(index, 6);
    EXPECT_EQ(Names(list), L"0122344");

    CObjects3DList empty;
    index = -1;
    // With nothing to copy, an object of no kind is added instead, and the index is not written.
    CObject3D* fresh = empty.Duplicate(&index);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->kind, PrimitiveNone);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(empty.count(), 1);
}

TEST(Objects3DListTest, DeletingTheDefaultCameraHandsItOn) {
    CObjects3DList list;
    Fill(list, {PrimitivePlaneXZ, PrimitiveCamera, PrimitiveBox, PrimitiveCamera, PrimitiveCamera});
    // The cameras are at 1, 3 and 4, and the one named "3" is the default.
    list.SetDefaultCamera(3);
    EXPECT_EQ(list.DefaultCameraIndex(), 3);
    EXPECT_EQ(list.ObjectNum(PrimitiveCamera), 3);

    Activate(list, 1); // not the default
    ASSERT_TRUE(list.DeleteActive());
    EXPECT_EQ(Names(list), L"0234");
    // Still the same camera: an object before it went away, so its index drops from 3 to 2.
    EXPECT_EQ(list.DefaultCameraIndex(), 2);

    Activate(list, 2); // the default
    ASSERT_TRUE(list.DeleteActive());
    EXPECT_EQ(Names(list), L"024");
    // Camera "4" has moved into the place of the deleted default and takes over. The index is 2 as
    // before, but the object is another one.
    EXPECT_EQ(list.DefaultCameraIndex(), 2);
    EXPECT_EQ(list.active(), 2);

    ASSERT_TRUE(list.DeleteActive());
    EXPECT_EQ(list.DefaultCameraIndex(), -1);
    // The last entry was deleted, so the active index steps back from 2 to 1, the new end of the
    // list, and the selection goes with it.
    EXPECT_EQ(list.active(), 1);
    EXPECT_EQ(Selected(list), std::vector<int>{1});
    ASSERT_TRUE(list.DeleteActive());
    ASSERT_TRUE(list.DeleteActive());
    // Deleting from an empty list is refused and leaves the count at 0.
    EXPECT_FALSE(list.DeleteActive());
    EXPECT_EQ(list.count(), 0);

    // Choosing an index that is no camera leaves no default.
    Fill(list, {PrimitiveCamera, PrimitiveBox});
    list.SetDefaultCamera(0);
    list.SetDefaultCamera(1);
    EXPECT_EQ(list.DefaultCameraIndex(), -1);
}

TEST(Objects3DListTest, AfterEditAndStage) {
    CObjects3DList list;
    list.AfterEdit();
    EXPECT_EQ(list.StageIndex(), -1);
    Fill(list, {PrimitiveBox, PrimitivePlaneXZ, PrimitivePlaneXZ, PrimitiveCamera});
    list.get(2)->stage = true;
    EXPECT_EQ(list.StageIndex(), 2);
    // Adding made the camera the active object. AfterEdit then moves both the active entry and the
    // selection to the box at index 0.
    ASSERT_EQ(list.active(), 3);
    list.AfterEdit();
    EXPECT_EQ(list.active(), 0);
    EXPECT_EQ(Selected(list), std::vector<int>{0});
    list.set_active(1);
    list.AfterEdit();
    // The ordinary plane may stay active, so AfterEdit does not reset the index in every case.
    EXPECT_EQ(list.active(), 1);
}

TEST(Objects3DListTest, CopyTakesObjectsCountersAndActiveEntry) {
    CObjects3DList src;
    Fill(src, {PrimitivePlaneXZ, PrimitiveBox, PrimitiveCamera, PrimitiveBox});
    src.primitiveCount[1] = 7;
    src.primitiveCount[6] = 2;
    src.set_active(2);
    // Selects a second object in the source. The copy has only its active entry selected, so the
    // selection itself is not carried over.
    src.set_selected(0, true);

    CObjects3DList copy;
    // The target starts with an object of its own, which must be gone after copying.
    Fill(copy, {PrimitiveBox});
    ASSERT_TRUE(copy.Copy(&src));
    EXPECT_EQ(Names(copy), L"0123");
    EXPECT_EQ(copy.primitiveCount[1], 7);
    EXPECT_EQ(copy.primitiveCount[6], 2);
    EXPECT_EQ(copy.active(), 2);
    EXPECT_EQ(Selected(copy), std::vector<int>{2});
    EXPECT_EQ(copy.get(1)->vertices.Count(), 8);
    EXPECT_EQ(copy.get(2)->kind, PrimitiveCamera);

    // From itself nothing changes; from nothing the list is emptied.
    ASSERT_TRUE(copy.Copy(&copy));
    EXPECT_EQ(Names(copy), L"0123");
    EXPECT_EQ(copy.primitiveCount[1], 7);
    // Copying from nothing counts as success, and it resets the counters along with the objects.
    ASSERT_TRUE(copy.Copy(nullptr));
    EXPECT_EQ(copy.count(), 0);
    EXPECT_EQ(copy.primitiveCount[1], 0);
    copy.primitiveCount[3] = 4;
    copy.Clear();
    EXPECT_EQ(copy.primitiveCount[3], 0);
}
