// The data-file lookup of a run, for tools that work outside one.
#include <session/session.h>
#include <session/settings.h>

#include <session/data_files.h>

namespace console {

std::optional<DataFileLocation> locate_data_file(std::string_view name) {
    static constexpr ProgramInfo tool{"tool", "", ""};
    const char* const arguments[] = {"tool"};
    Settings settings = default_settings();
    settings.data_dirs = read_settings(1, arguments).data_dirs;
    return Session(tool, settings).locate_file(name);
}

}  // namespace console
