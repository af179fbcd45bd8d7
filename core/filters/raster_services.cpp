#include "core/filters/raster_services.h"

#include "core/engine/halftone_cells.h"
#include "core/engine/histogram_counter.h"
#include "core/filters/dither_table.h"
#include "core/filters/halftone_data.h"
#include "core/filters/histogram.h"
#include "core/geometry/distance_table.h"
#include "core/image/dab_services.h"

namespace kiln {

void InstallRasterServices() {
    SetDabFadeTableBuilder(&CDistanceTable::CreateFadeTable);
    DitherTableUpdate();
    SetHalftoneCellsFactory(
        []() -> std::unique_ptr<CHalftoneCells> { return std::make_unique<CHalftoneData>(); });
    SetHistogramCounters(HistogramCountersOfFilters());
}

} // namespace kiln
