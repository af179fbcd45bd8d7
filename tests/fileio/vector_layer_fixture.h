#pragma once
// A page with a vector layer for the vector-layer XML tests, objects of every kind to put on it,
// and the trip of a layer through a document element and a packer file and back.
#include "core/base/xml_printer.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/vector_layer_open.h"
#include "core/fileio/vector_layer_save.h"
#include "tests/base/test_files.h"

#include <gtest/gtest.h>

#include <string>

#include <tinyxml2.h>

namespace kiln::test {

class VectorLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        page.Initialize(800, 600, Layer32bpp);
        int index = 0;
        layer = page.AddLayerVector(&index, false);
        ASSERT_NE(layer, nullptr);
    }

    CMangaVector* Add() { return page.AddVector(layer, -1); }

    // A fresh vector layer on the same page to read into.
    CMangaLayer* NewLayer() {
        int index = 0;
        return page.AddLayerVector(&index, false);
    }

    // The layer's "S" elements as the file holds them, one per line.
    std::string Printed(const CMangaLayer* from = nullptr) {
        tinyxml2::XMLDocument document;
        tinyxml2::XMLElement* root = document.NewElement("Layer");
        document.InsertEndChild(root);
        EXPECT_TRUE(SaveVectorLayer(from ? from : layer, *root, nullptr, "layer0vector"));
        return PrintXml(document);
    }

    // Writes the layer into an element and its records into a packer file, then reads both into
    // a new layer of the page.
    CMangaLayer* ThroughDocument(TVectorLayerRead* result = nullptr) {
        const auto packerPath = folder / "blocks";
        CPackerEncode packer;
        EXPECT_TRUE(packer.Open(packerPath));
        tinyxml2::XMLDocument document;
        tinyxml2::XMLElement* root = document.NewElement("Layer");
        document.InsertEndChild(root);
        EXPECT_TRUE(SaveVectorLayer(layer, *root, &packer, "layer1vector"));
        EXPECT_TRUE(packer.Save());
        // Read from the printed text, as a document reader meets it.
        tinyxml2::XMLDocument reread;
        const std::string text = PrintXml(document);
        EXPECT_EQ(reread.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS);
        CPackerDecode decode;
        EXPECT_TRUE(decode.Open(packerPath));
        CMangaLayer* into = NewLayer();
        EXPECT_TRUE(
            OpenVectorLayer(into, reread.RootElement(), &decode, "layer1vector", nullptr, nullptr, result));
        return into;
    }

    CMangaEngine page{nullptr, nullptr};
    CMangaLayer* layer = nullptr;
    TempFolder folder;
};

} // namespace kiln::test
