/*
 * Turns the times given by the caller into counts of frames and samples owed since the start, and
 * hands them as jobs through a bounded queue to a thread that scales, encodes and writes them. The
 * caller's side does the counting and renders the sound; the encoder thread alone uses the writer
 * until finish has joined it. The mutex guards the queue and the closing flag, while the atomic
 * end state tells the caller that encoding has stopped. Times need not increase, as an earlier one
 * counts as the latest seen.
 */
#include <video/video_capture.h>

#include <scaling/frame_scaler.h>
#include "mp4_writer.h"
#include "yuv_picture.h"

#include <cmath>
#include <stdexcept>

namespace console {

namespace {

// Sound is handed to the encoder in parts of at least this many samples.
constexpr std::int64_t sound_part_samples = 2048;
// Jobs waiting for the encoder before the program waits for it.
constexpr std::size_t queued_jobs_max = 240;

}  // namespace

Frame video_picture(const Frame& screen) {
    Frame picture{VideoCapture::width_px, VideoCapture::height_px, {}};
    FrameScaler().scale_into(screen, picture);
    return picture;
}

VideoCapture::VideoCapture(std::string path, SoundTimeline& sound, double now,
                           std::uint64_t size_limit)
    : path_(std::move(path)),
      sound_(sound),
      size_limit_(size_limit),
      start_(now),
      last_time_(now),
      start_sample_(std::llround(now * sample_rate_hz)) {
    try {
        writer_ = open_mp4_writer(
            path_, Mp4Writer::Format{width_px, height_px, pixel_aspect_width, pixel_aspect_height,
                                     frames_per_second, sample_rate_hz});
    } catch (const std::exception& error) {
        throw std::runtime_error("cannot write " + path_ + ": " + error.what());
    }
    // Started last, as the thread uses writer_ at once; if opening throws, there is no thread to
    // join.
    encoder_ = std::thread([this] { encode_jobs(); });
}

VideoCapture::~VideoCapture() {
    try {
        finish(last_time_);
    } catch (const std::exception&) {
        // Told by finish to those who call it; a destructor cannot.
    }
}

bool VideoCapture::add(const Frame& frame, double time) {
    if (!keep_up(time)) {
        return false;
    }
    // Replaced only after keep_up has posted the frames before this time with the old picture. The
    // copy is shared with queued jobs and never changed, so the encoder reads it without a lock.
    shown_ = std::make_shared<const Frame>(frame);
    return true;
}

bool VideoCapture::keep_up(double time) {
    if (end_ != End::running || finished_) {
        return false;
    }
    advance(time, false);
    return true;
}

// Frame n shows the screen at start + n / 60 s: those before the time are
// due (a frame's own time, up to rounding, counts as reached).
std::int64_t VideoCapture::frames_due(double time) const {
    // At 0.05 s the product is 3, so frames 0 to 2 are due; at 0.051 s it is 3.06 and frame 3 is
    // too. The small subtraction stops a product such as 3.0000001 from counting as 4.
    return static_cast<std::int64_t>(std::ceil((time - start_) * frames_per_second - 1e-6));
}

bool VideoCapture::frame_due_before(double time) const {
    return frames_due(time) > frames_done_;
}

void VideoCapture::advance(double time, bool all_sound) {
    last_time_ = std::max(last_time_, time);
    const std::int64_t frames_due = this->frames_due(last_time_);
    Job job;
    if (shown_ && frames_due > frames_done_) {
        job.frame = shown_;
        job.count = static_cast<int>(frames_due - frames_done_);
    }
    frames_done_ = std::max(frames_done_, frames_due);
    // Computed from the whole time and not added up call by call, so rounding errors do not build
    // up.
    const std::int64_t samples_due = std::llround(last_time_ * sample_rate_hz) - start_sample_;
    // Sound short of a full part, about 43 ms, stays uncounted and is rendered by a later call;
    // the last call takes even one sample.
    if (samples_due - samples_done_ >= (all_sound ? 1 : sound_part_samples)) {
        const std::int64_t first = start_sample_ + samples_done_;
        job.sound.resize(static_cast<std::size_t>(samples_due - samples_done_));
        const double from = static_cast<double>(first) / sample_rate_hz;
        const double to = static_cast<double>(start_sample_ + samples_due) / sample_rate_hz;
        synth_.render(sound_.between(from, to), from, job.sound);
        samples_done_ = samples_due;
    }
    if (job.count > 0 || !job.sound.empty()) {
        post(std::move(job));
    }
}

void VideoCapture::post(Job job) {
    std::unique_lock lock(mutex_);
    // Blocks the caller while the queue is full. The wait ends even after a failure, because
    // encode_jobs goes on taking jobs and dropping them.
    changed_.wait(lock, [this] { return jobs_.size() < queued_jobs_max; });
    jobs_.push_back(std::move(job));
    changed_.notify_all();
}

void VideoCapture::encode_jobs() {
    YuvScaler scaler(width_px, height_px);
    const YuvPicture* picture = nullptr;
    // Holding the frame keeps its address from being reused, so comparing pointers is enough to
    // tell whether picture is still current.
    std::shared_ptr<const Frame> scaled;  // the frame of picture
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return !jobs_.empty() || closing_; });
            // Empty here means closing, so jobs queued before finish are still handled.
            if (jobs_.empty()) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
            changed_.notify_all();
        }
        if (end_ != End::running) {
            continue;  // the rest is dropped
        }
        try {
            if (job.count > 0) {
                if (scaled != job.frame) {
                    picture = &scaler.scale(*job.frame);
                    scaled = job.frame;
                }
                writer_->add_picture(*picture, job.count);
            }
            writer_->add_sound(job.sound);
            // Checked after each job, so the file can pass the limit by some amount; finish still
            // closes it properly.
            if (writer_->bytes() >= size_limit_) {
                end_ = End::size_limit;
            }
        } catch (const std::exception& error) {
            const std::lock_guard lock(mutex_);
            failure_ = error.what();
            end_ = End::failed;
        }
    }
}

void VideoCapture::finish(double time) {
    if (finished_) {
        return;
    }
    if (end_ == End::running) {
        advance(time, true);
    }
    // Set before close can fail, so that the destructor's call to finish returns at once after a
    // throw.
    finished_ = true;
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
        changed_.notify_all();
    }
    // From here on this thread alone touches writer_ and failure_, so neither needs the lock.
    encoder_.join();
    if (end_ != End::failed) {
        try {
            writer_->close();
        } catch (const std::exception& error) {
            failure_ = error.what();
        }
    }
    writer_.reset();
    if (!failure_.empty()) {
        throw std::runtime_error("cannot write " + path_ + " whole: " + failure_);
    }
}

}  // namespace console
