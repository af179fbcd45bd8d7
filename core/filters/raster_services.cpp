#include "core/filters/raster_services.h"

#include "core/filters/dither_table.h"
#include "core/geometry/distance_table.h"
#include "core/image/dab_services.h"

namespace kiln {

void InstallRasterServices() {
    SetDabFadeTableBuilder(&CDistanceTable::CreateFadeTable);
    DitherTableUpdate();
}

} // namespace kiln
