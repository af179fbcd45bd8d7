#pragma once
// The walk up a layer's folder chain, apart from any layer type so that the page's header can
// use it without the layer's. Every walk stops after as many steps as there are layers, so a
// chain that loops (a broken file before its repair) cannot hang a query.

namespace kiln {

// Calls visit(folderIndex) for each folder of the chain of the layer at index, nearest first,
// with parentOf(i) giving the index of the folder of layer i or -1. True as soon as visit
// answers true.
template <class ParentOf, class Visit>
bool AnyFolderUp(int index, int count, ParentOf parentOf, Visit visit) {
    int folder = parentOf(index);
    for (int step = 0; folder >= 0 && step < count; ++step) {
        if (visit(folder)) return true;
        folder = parentOf(folder);
    }
    return false;
}

} // namespace kiln
