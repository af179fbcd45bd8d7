#include "app/widgets/program_resources.h"

#include <QtGlobal>

void InitProgramResources() {
    // Registering twice is harmless; the static keeps it to once anyway.
    static const bool registered = [] {
        Q_INIT_RESOURCE(tolvex);
        return true;
    }();
    (void)registered;
}
