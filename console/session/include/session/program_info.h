// What a program tells of itself: its names and its --help.
#pragma once

#include <string_view>

namespace console {

struct ProgramInfo {
    std::string_view name;     // executable name, "quibblo"
    std::string_view title;    // shown in the window's title, "LEXORAMA"
    std::string_view summary;  // one line for --help
    // The rest of --help before the common options: paragraphs, then
    // sections such as "Keys:" and "Examples:" with indented lines.
    // The manual page is made from --help.
    std::string_view help = {};
    // Indented lines of the files the program reads or writes, and of its
    // own exit statuses ("  1  ..."): --help lists them with the settings
    // file and the statuses of every program.
    std::string_view files = {};
    std::string_view exit_statuses = {};
};

}  // namespace console
