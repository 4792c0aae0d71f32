/*
 * Writes frames to an animated GIF through giflib, one frame behind: a frame's delay is known only
 * when the next one comes, so add holds it in pending_ and write_pending stores it later. written_
 * keeps the last stored picture, against which the next is cut down to its changed rows. finish
 * writes the held frame and closes the file. Write errors are gathered in failed_ and thrown only
 * by close, so add does not report them.
 */
#include <window/gif_capture.h>

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace console {

namespace {

constexpr double shortest_frame_s = 0.02;
constexpr int palette_size_max = 256;

// The palette of the frame's colours (at most 256; any further colour takes
// the nearest of them) and each pixel's index in it.
struct Indexed {
    std::vector<std::uint32_t> colours;
    std::vector<GifByteType> pixels;
};

// The squared distance over the three colour bytes, at most 3 * 255 * 255 = 195075.
int distance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
        sum += d * d;
    }
    return sum;
}

// Takes the rows from first_row to last_row, both included. Colours enter the palette in the order
// they are met, so in a picture of more than 256 it is the later ones that are replaced by a near
// one.
Indexed indexed(const Frame& frame, int first_row, int last_row) {
    Indexed result;
    std::uint32_t last_colour = 0;
    GifByteType last_index = 0;
    bool have_last = false;
    const std::size_t begin = static_cast<std::size_t>(first_row) * frame.width;
    const std::size_t end = static_cast<std::size_t>(last_row + 1) * frame.width;
    result.pixels.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        const std::uint32_t colour = frame.pixels[i] & 0xFFFFFF;
        // A run of one colour is looked up once; the search through the palette is needed only
        // where the colour changes.
        if (!have_last || colour != last_colour) {
            const auto found = std::find(result.colours.begin(), result.colours.end(), colour);
            if (found != result.colours.end()) {
                last_index = static_cast<GifByteType>(found - result.colours.begin());
            } else if (result.colours.size() < palette_size_max) {
                last_index = static_cast<GifByteType>(result.colours.size());
                result.colours.push_back(colour);
            } else {
                const auto nearest =
                    std::min_element(result.colours.begin(), result.colours.end(),
                                     [colour](std::uint32_t a, std::uint32_t b) {
                                         return distance(a, colour) < distance(b, colour);
                                     });
                last_index = static_cast<GifByteType>(nearest - result.colours.begin());
            }
            last_colour = colour;
            have_last = true;
        }
        result.pixels.push_back(last_index);
    }
    return result;
}

bool same_row(const Frame& a, const Frame& b, int y) {
    const std::size_t at = static_cast<std::size_t>(y) * a.width;
    return std::memcmp(&a.pixels[at], &b.pixels[at], a.width * sizeof(std::uint32_t)) == 0;
}

}  // namespace

// giflib calls this for its output, with the object given to EGifOpen in UserData. The bytes
// counted here are what add holds against the size limit.
int GifCapture::write(GifFileType* gif, const std::uint8_t* data, int length) {
    auto* self = static_cast<GifCapture*>(gif->UserData);
    const std::size_t wrote = std::fwrite(data, 1, static_cast<std::size_t>(length), self->file_);
    self->bytes_ += wrote;
    if (wrote != static_cast<std::size_t>(length)) {
        self->failed_ = true;
    }
    return static_cast<int>(wrote);
}

GifCapture::GifCapture(std::string path, std::size_t size_limit)
    : path_(std::move(path)), size_limit_(size_limit) {
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) {
        throw std::runtime_error("cannot write " + path_ + ": " + std::strerror(errno));
    }
    int error = 0;
    gif_ = EGifOpen(this, &GifCapture::write, &error);
    if (!gif_) {
        // The destructor does not run for a constructor that throws, so the file is closed and
        // removed here.
        std::fclose(file_);
        std::remove(path_.c_str());
        throw std::runtime_error("cannot write " + path_ + ": " + GifErrorString(error));
    }
    // The delays and the loop are extensions of GIF89, and the version has to be set before the
    // screen descriptor is written.
    EGifSetGifVersion(gif_, true);
}

GifCapture::~GifCapture() {
    try {
        // After a call to finish this does nothing, as gif_ is null by then.
        finish(pending_time_ + shortest_frame_s);
    } catch (const std::exception&) {
        // Reported by finish to those who call it; a destructor cannot.
    }
}

bool GifCapture::add(const Frame& frame, double time) {
    if (end_ != End::running || !gif_ || frame.width <= 0 || frame.height <= 0) {
        return false;
    }
    const Frame& first = pending_ ? *pending_ : written_;
    if ((pending_ || frames_written_ > 0) &&
        (frame.width != first.width || frame.height != first.height)) {
        // pending_ is kept, so finish still writes the last frame of the old size.
        end_ = End::new_resolution;
        return false;
    }
    // With frames at 0, 0.01 and 0.03 s, the second gives its pixels to the first, which keeps
    // time 0; the third is 0.03 s later, so the merged frame is written with a delay of 3.
    if (pending_ && time - pending_time_ < shortest_frame_s) {
        pending_->pixels = frame.pixels;  // the later picture, from the earlier time
        return true;
    }
    if (pending_) {
        write_pending(time);
    }
    // Checked once the frame before is written, so the file can pass the limit by about a frame.
    // The new frame is dropped.
    if (bytes_ >= size_limit_) {
        end_ = End::size_limit;
        pending_.reset();
        return false;
    }
    pending_ = frame;
    pending_time_ = time;
    return true;
}

// Needs a frame in pending_ and leaves it empty. The screen descriptor and the loop go out once,
// before the first picture.
void GifCapture::write_pending(double until) {
    const Frame& frame = *pending_;
    if (frames_written_ == 0) {
        EGifPutScreenDesc(gif_, frame.width, frame.height, 8, 0, nullptr);
        // Played over and over.
        static const GifByteType loop[] = {1, 0, 0};
        // The block's first byte is its kind and the next two are the number of plays, low byte
        // first, where 0 means without end.
        EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE);
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0");
        EGifPutExtensionBlock(gif_, sizeof loop, loop);
        EGifPutExtensionTrailer(gif_);
    }
    // Only the band of rows that changed; the rest stays from before.
    int first_row = 0;
    int last_row = frame.height - 1;
    if (frames_written_ > 0) {
        // Both searches stop short of crossing, so a picture equal to the last still stores one
        // row; its delay needs an image to belong to.
        while (first_row < last_row && same_row(frame, written_, first_row)) {
            ++first_row;
        }
        while (last_row > first_row && same_row(frame, written_, last_row)) {
            --last_row;
        }
    }
    // At 30 frames a second each lasts 3.33 hundredths: the first is stored as 3 and carries 0.33,
    // the second comes to 3.67, is stored as 4 and carries -0.33, and the third is 3. The three
    // make 10, as they should. What the minimum of 2 adds is carried too, and taken off later
    // delays.
    const double delay_cs = (until - pending_time_) * 100 + carried_cs_;
    const int delay = std::max(2, static_cast<int>(std::lround(delay_cs)));
    carried_cs_ = delay_cs - delay;
    // The picture must stay on the screen after its time, or the rows left out of the next one
    // would be lost.
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, delay, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension);

    const Indexed picture = indexed(frame, first_row, last_row);
    // A GIF colour table has a power of two entries, at least 2. Five colours need 3 bits and a
    // table of 8, whose last three entries stay black and unused.
    int bits = 1;
    while ((1 << bits) < static_cast<int>(picture.colours.size())) {
        ++bits;
    }
    std::vector<GifColorType> colours(static_cast<std::size_t>(1) << bits);
    for (std::size_t i = 0; i < picture.colours.size(); ++i) {
        const std::uint32_t c = picture.colours[i];
        colours[i] = {static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                      static_cast<GifByteType>(c)};
    }
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    const int rows = last_row - first_row + 1;
    if (EGifPutImageDesc(gif_, 0, first_row, frame.width, rows, false, map) != GIF_OK) {
        failed_ = true;
    }
    // giflib took its own copy of the map for the image, so this one is ours to free.
    GifFreeMapObject(map);
    std::vector<GifByteType> line;
    for (int y = 0; y < rows && !failed_; ++y) {
        line.assign(picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * frame.width,
                    picture.pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * frame.width);
        if (EGifPutLine(gif_, line.data(), frame.width) != GIF_OK) {
            failed_ = true;
        }
    }
    // Only now, after the rows were compared with the old picture. frame refers to the moved
    // pending_ and must not be read from here on.
    written_ = std::move(*pending_);
    pending_.reset();
    ++frames_written_;
}

void GifCapture::finish(double time) {
    if (!gif_) {
        return;
    }
    // A time before the frame's own would give a negative delay.
    if (pending_) {
        write_pending(std::max(time, pending_time_));
    }
    close();
}

void GifCapture::close() {
    int error = 0;
    if (frames_written_ == 0 && !failed_) {
        // No frame came: a GIF still needs its screen.
        EGifPutScreenDesc(gif_, 1, 1, 1, 0, nullptr);
    }
    // Comes before the file is closed, as giflib still writes the GIF's end through write.
    if (EGifCloseFile(gif_, &error) != GIF_OK) {
        failed_ = true;
    }
    // Cleared before anything is thrown, so that the destructor's finish returns at once and does
    // not close twice.
    gif_ = nullptr;
    if (std::fclose(file_) != 0) {
        failed_ = true;
    }
    file_ = nullptr;
    if (failed_) {
        throw std::runtime_error("cannot write " + path_ + " whole");
    }
}

}  // namespace console
