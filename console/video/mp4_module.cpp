// Loads the module of FFmpeg's libraries from the installation the program
// runs from: PV_MP4_MODULE under the folder above the program's own (bin/),
// in the build tree as where it is installed. Only that file is tried, so
// nothing of the environment chooses the code loaded.
#include "mp4_writer.h"

#include <files/running_executable.h>

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

namespace console {

namespace {

struct Module {
    Mp4WriterOpener* open = nullptr;
    std::string failure;
};

Module load_module() {
    const std::optional<std::filesystem::path> program = running_executable();
    if (!program) {
        return {nullptr, "cannot find the program's own file"};
    }
    const std::string path = (program->parent_path().parent_path() / PV_MP4_MODULE).string();
    // Kept for the rest of the run: the encoder's code may run until its end.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        return {nullptr, std::string("cannot load the video encoder: ") + dlerror()};
    }
    auto* open = reinterpret_cast<Mp4WriterOpener*>(dlsym(handle, mp4_writer_opener_name));
    if (!open) {
        return {nullptr, "the video encoder " + path + " is not this program's"};
    }
    return {open, {}};
}

}  // namespace

std::unique_ptr<Mp4Writer> open_mp4_writer(const std::string& path,
                                           const Mp4Writer::Format& format) {
    static const Module module = load_module();
    if (!module.open) {
        throw std::runtime_error(module.failure);
    }
    return std::unique_ptr<Mp4Writer>(module.open(path.c_str(), format));
}

}  // namespace console
