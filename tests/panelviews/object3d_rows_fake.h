/*
 * Keeps two parallel vectors, one of rows and one of selection flags, that grow together in Add
 * and are reordered together in Move, so one index addresses both. Calls made through the
 * interface change this state directly, and a test reads it back from the public fields.
 */
#pragma once
// A 3D editor's object list as plain rows, with what the list view asked of it recorded.
#include "core/panelviews/object3d_rows.h"

#include <vector>

namespace kiln::test {

class FakeObject3DRows : public CObject3DRows {
public:
    int Count() const override { return int(rows.size()); }
    TObject3DRow Row(int i) const override { return rows[size_t(i)]; }
    void SetVisible(int i, bool visible) override { rows[size_t(i)].visible = visible; }
    int Active() const override { return active; }
    void SelectOnly(int i) override {
        active = i;
        selected.assign(rows.size(), false);
        selected[size_t(i)] = true;
    }
    void UseCamera(int i) override { camera = i; }
    void Move(int to, int from) override {
        // Row and flag are copied before the erase, which would leave references to them invalid.
        // The target index counts after the erase: with A B C D, Move(2, 0) gives B C A D.
        const TObject3DRow row = rows[size_t(from)];
        const bool flag = selected[size_t(from)];
        rows.erase(rows.begin() + from);
        rows.insert(rows.begin() + to, row);
        selected.erase(selected.begin() + from);
        selected.insert(selected.begin() + to, flag);
        active = to;
        ++moves;
    }

    void Add(int kind, std::wstring name, bool visible = true) {
        TObject3DRow row;
        row.kind = kind;
        row.name = std::move(name);
        row.visible = visible;
        row.colour = Bpp32(0xFF20A040);
        rows.push_back(row);
        selected.push_back(false);
    }
    std::vector<bool> Visibility() const {
        std::vector<bool> v;
        for (const TObject3DRow& row : rows) v.push_back(row.visible);
        return v;
    }

    std::vector<TObject3DRow> rows;
    std::vector<bool> selected;
    int active = 0;
    int camera = -1;
    int moves = 0;
};

} // namespace kiln::test
