// Where the programs find their data files, for the project's tools that
// change them (the programs only read them).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace console {

struct DataFileLocation {
    std::string path;
    // In the project's data directory (installed with the programs, or the
    // build tree's): a tool writes its changes to a copy elsewhere.
    bool installed = false;
};

// Looks the name up as the programs' file services do, without regard to
// case: the current directory, the directories of PV_DATA, the project's
// data directory. Nothing when there is no such file. A bad PV_DATA throws
// std::invalid_argument.
std::optional<DataFileLocation> locate_data_file(std::string_view name);

}  // namespace console
