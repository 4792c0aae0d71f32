/*
 * Keeps the sound segments of all voices in one list behind a mutex, so that one thread can add
 * and cut while another reads. Each add or cut raises the version under the same lock, which lets
 * a reader notice changes.
 */
#include <pc/sound_timeline.h>

#include <algorithm>

namespace console {

void SoundTimeline::add(const SoundSegment& segment) {
    std::lock_guard lock(mutex_);
    segments_.push_back(segment);
    ++version_;
}

void SoundTimeline::cut(Voice voice, double at) {
    std::lock_guard lock(mutex_);
    for (SoundSegment& segment : segments_) {
        if (segment.voice == voice && segment.end > at) {
            // A segment that starts after the cut keeps its start and loses its length: 2.0 to 3.0
            // cut at 1.5 becomes 2.0 to 2.0.
            segment.end = std::max(at, segment.start);
        }
    }
    ++version_;
}

double SoundTimeline::end_of(Voice voice) const {
    std::lock_guard lock(mutex_);
    double end = 0;
    for (const SoundSegment& segment : segments_) {
        if (segment.voice == voice) {
            end = std::max(end, segment.end);
        }
    }
    return end;
}

std::vector<SoundSegment> SoundTimeline::between(double from, double to) {
    std::lock_guard lock(mutex_);
    std::vector<SoundSegment> found;
    for (const SoundSegment& segment : segments_) {
        if (segment.end > from && segment.start < to) {
            found.push_back(segment);
        }
    }
    // Reading also forgets: between(5, 6) drops segments that ended before 4.
    if (!keep_all_) {
        // Keep a little history: a segment can still be cut after it began.
        std::erase_if(segments_, [from](const SoundSegment& s) { return s.end < from - 1.0; });
    }
    return found;
}

std::vector<SoundSegment> SoundTimeline::all() const {
    std::lock_guard lock(mutex_);
    return segments_;
}

unsigned SoundTimeline::version() const {
    std::lock_guard lock(mutex_);
    return version_;
}

}  // namespace console
