/*
 * Answers an empty settings folder, kept static so the returned reference stays valid.
 */
#include "app/docwindow/doc_host.h"

namespace kiln {

const std::filesystem::path& CDocHost::SettingsFolder() const {
    static const std::filesystem::path none;
    return none;
}

} // namespace kiln
