#include "trace.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace console {

Trace::Trace(const std::string& path) {
    if (!path.empty()) {
        file_ = std::fopen(path.c_str(), "w");
        if (file_ == nullptr) {
            throw std::runtime_error("cannot write the trace " + path);
        }
    }
}

Trace::~Trace() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void Trace::event(double time, std::string_view text) {
    if (file_ != nullptr) {
        std::fprintf(file_, "%.3f %.*s\n", time, static_cast<int>(text.size()), text.data());
        std::fflush(file_);
    }
}

std::string trace_number(double value) {
    char text[32];
    const float single = static_cast<float>(value);
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (static_cast<float>(std::strtod(text, nullptr)) == single) {
            break;
        }
    }
    return text;
}

}  // namespace console
