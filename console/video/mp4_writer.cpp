// The module of FFmpeg's libraries: its one entry opens a file.
#include "mp4_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace console {

namespace {

constexpr std::int64_t sound_bits_per_second = 128000;

std::string reason(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

// what: the step that failed, or null when the reason says it all.
void check(int result, const char* what) {
    // FFmpeg's calls return a negative code on failure. Zero and positive results are success:
    // avformat_write_header, for one, may return 1.
    if (result < 0) {
        throw std::runtime_error(what ? std::string(what) + ": " + reason(result) : reason(result));
    }
}

// FFmpeg's free functions take the address of a pointer and null it, so the parameter is passed by
// value to give them a local copy to clear. The two deleters below work alike.
struct CodecContextFree {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using CodecContext = std::unique_ptr<AVCodecContext, CodecContextFree>;
using FramePointer = std::unique_ptr<AVFrame, FrameFree>;

FramePointer new_frame() {
    FramePointer frame(av_frame_alloc());
    if (!frame) {
        throw std::runtime_error("out of memory");
    }
    return frame;
}

// Holds what FFmpeg allocated for one file. As a member of the writer it is complete before the
// writer's constructor body runs, so when a step there throws, this destructor still frees what
// was made so far.
struct Streams {
    AVFormatContext* file = nullptr;
    CodecContext video;
    CodecContext sound;
    AVStream* video_stream = nullptr;
    AVStream* sound_stream = nullptr;
    FramePointer picture = new_frame();
    FramePointer samples = new_frame();
    std::unique_ptr<AVPacket, PacketFree> packet{av_packet_alloc()};
    std::int64_t next_picture = 0;
    std::int64_t next_sample = 0;
    std::vector<float> pending_samples;  // less than one sound frame
    bool header_written = false;

    // close() leaves pb null, so the file is closed here only when close() was not called or threw
    // before closing it. No trailer is written then.
    ~Streams() {
        if (file) {
            if (file->pb) {
                avio_closep(&file->pb);
            }
            avformat_free_context(file);
        }
    }

    // Sends a frame (null: the end) and writes every packet that comes out.
    void encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
        // Each call drains the encoder until it asks for more input (EAGAIN) or, after the null
        // frame, reports its end (EOF), so the next send finds room. One frame may yield no
        // packet, or several.
        check(avcodec_send_frame(codec, frame), "cannot encode");
        while (true) {
            const int received = avcodec_receive_packet(codec, packet.get());
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
                return;
            }
            check(received, "cannot encode");
            // The encoder stamps packets in its own time base, while the muxer may choose another
            // for the stream when the header is written. From 1/60 to 1/15360, for instance,
            // picture 3 goes from 3 to 768.
            av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data and leaves the packet blank for the next receive.
            // Packets may be held back here until both streams are in time order.
            check(av_interleaved_write_frame(file, packet.get()), "cannot write");
        }
    }

    // A whole sound frame, or the last one, shorter where the encoder
    // takes that (else filled with silence).
    void send_samples(std::span<const float> part) {
        // The encoder may still hold a reference to the buffer of the previous call. The frame
        // then gets a new buffer, so the copy below does not alter sound already sent.
        check(av_frame_make_writable(samples.get()), "cannot encode");
        // Only the last part may be short, since add_sound takes its frame size from the
        // nb_samples changed here.
        if (sound->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME) {
            samples->nb_samples = static_cast<int>(part.size());
        }
        auto* out = reinterpret_cast<float*>(samples->data[0]);
        std::copy(part.begin(), part.end(), out);
        std::fill(out + part.size(), out + samples->nb_samples, 0.0f);
        samples->pts = next_sample;
        next_sample += samples->nb_samples;
        encode(sound.get(), sound_stream, samples.get());
    }
};

class FfmpegMp4Writer final : public Mp4Writer {
public:
    FfmpegMp4Writer(const std::string& path, const Format& format);
    void add_picture(const YuvPicture& picture, int count) override;
    void add_sound(std::span<const float> samples) override;
    std::uint64_t bytes() const override;
    void close() override;

private:
    Streams streams_;
};

FfmpegMp4Writer::FfmpegMp4Writer(const std::string& path, const Format& format) {
    Streams& s = streams_;
    // Failures are told by the errors returned, not on standard error.
    av_log_set_level(AV_LOG_FATAL);
    check(avformat_alloc_output_context2(&s.file, nullptr, "mp4", path.c_str()),
          "cannot make an MP4");
    const bool global_header = (s.file->oformat->flags & AVFMT_GLOBALHEADER) != 0;

    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    if (!h264) {
        h264 = avcodec_find_encoder(AV_CODEC_ID_H264);
    }
    const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!h264 || !aac) {
        throw std::runtime_error("FFmpeg has no H.264 or no AAC encoder");
    }

    s.video.reset(avcodec_alloc_context3(h264));
    AVCodecContext& video = *s.video;
    video.width = format.width;
    video.height = format.height;
    video.time_base = {1, format.frames_per_second};
    video.framerate = {format.frames_per_second, 1};
    video.pix_fmt = AV_PIX_FMT_YUV420P;
    video.sample_aspect_ratio = {format.pixel_aspect_width, format.pixel_aspect_height};
    video.gop_size = 2 * format.frames_per_second;
    // The PC's colours as the usual players take them: BT.601, limited range.
    video.colorspace = AVCOL_SPC_SMPTE170M;
    video.color_primaries = AVCOL_PRI_SMPTE170M;
    video.color_trc = AVCOL_TRC_SMPTE170M;
    video.color_range = AVCOL_RANGE_MPEG;
    if (global_header) {
        video.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    // Fast enough beside the program, near lossless for flat colours.
    av_opt_set(video.priv_data, "preset", "ultrafast", 0);
    av_opt_set(video.priv_data, "crf", "18", 0);
    video.thread_count = 1;
    check(avcodec_open2(&video, h264, nullptr), "cannot start the H.264 encoder");

    s.sound.reset(avcodec_alloc_context3(aac));
    AVCodecContext& sound = *s.sound;
    // Planar float: with one channel all samples lie in data[0], where send_samples writes them.
    sound.sample_fmt = AV_SAMPLE_FMT_FLTP;
    sound.sample_rate = format.sample_rate;
    av_channel_layout_default(&sound.ch_layout, 1);
    sound.bit_rate = sound_bits_per_second;
    sound.time_base = {1, format.sample_rate};
    if (global_header) {
        sound.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    check(avcodec_open2(&sound, aac, nullptr), "cannot start the AAC encoder");

    s.video_stream = avformat_new_stream(s.file, nullptr);
    s.sound_stream = avformat_new_stream(s.file, nullptr);
    if (!s.video_stream || !s.sound_stream) {
        throw std::runtime_error("out of memory");
    }
    // The parameters are taken after both encoders are open, because with the global header flag
    // their headers exist only from then on.
    check(avcodec_parameters_from_context(s.video_stream->codecpar, &video), "cannot make an MP4");
    check(avcodec_parameters_from_context(s.sound_stream->codecpar, &sound), "cannot make an MP4");
    s.video_stream->time_base = video.time_base;
    s.video_stream->sample_aspect_ratio = video.sample_aspect_ratio;
    s.sound_stream->time_base = sound.time_base;

    s.picture->format = video.pix_fmt;
    s.picture->width = video.width;
    s.picture->height = video.height;
    // The buffer follows the format and size set just above. Its rows may be padded for alignment,
    // so add_picture steps by linesize and not by width.
    check(av_frame_get_buffer(s.picture.get(), 0), "out of memory");
    s.samples->format = sound.sample_fmt;
    s.samples->sample_rate = sound.sample_rate;
    // The encoder sets frame_size when it is opened; add_sound cuts the sound into parts of this
    // length.
    s.samples->nb_samples = sound.frame_size;
    check(av_channel_layout_copy(&s.samples->ch_layout, &sound.ch_layout), "out of memory");
    check(av_frame_get_buffer(s.samples.get(), 0), "out of memory");

    if (!s.packet) {
        throw std::runtime_error("out of memory");
    }

    // The file is created only now, so a failure in the steps above leaves the path untouched. The
    // header must follow before encode writes a packet.
    check(avio_open(&s.file->pb, path.c_str(), AVIO_FLAG_WRITE), nullptr);
    check(avformat_write_header(s.file, nullptr), "cannot write");
    s.header_written = true;
}

void FfmpegMp4Writer::add_picture(const YuvPicture& picture, int count) {
    Streams& s = streams_;
    if (count <= 0) {
        return;
    }
    check(av_frame_make_writable(s.picture.get()), "cannot encode");
    const auto copy_plane = [&s](const std::vector<std::uint8_t>& plane, int index, int width,
                                 int height) {
        for (int y = 0; y < height; ++y) {
            std::copy_n(plane.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                        s.picture->data[index] +
                            static_cast<std::ptrdiff_t>(y) * s.picture->linesize[index]);
        }
    };
    copy_plane(picture.luma, 0, picture.width, picture.height);
    copy_plane(picture.blue, 1, picture.width / 2, picture.height / 2);
    copy_plane(picture.red, 2, picture.width / 2, picture.height / 2);
    // Each repeat is a frame of its own with the next timestamp, which keeps the rate constant.
    for (int i = 0; i < count; ++i) {
        // The same picture again: the encoder keeps what it needs of it.
        s.picture->pts = s.next_picture++;
        s.encode(s.video.get(), s.video_stream, s.picture.get());
    }
}

// Sends whole frames and keeps the rest for the next call. With frames of 1024, 500 samples
// pending and 2048 new ones make 2548: two frames go out and 500 stay. Empty input sends nothing,
// so a job that holds only pictures may call this too.
void FfmpegMp4Writer::add_sound(std::span<const float> samples) {
    Streams& s = streams_;
    const auto frame_size = static_cast<std::size_t>(s.samples->nb_samples);
    s.pending_samples.insert(s.pending_samples.end(), samples.begin(), samples.end());
    std::size_t at = 0;
    for (; s.pending_samples.size() - at >= frame_size; at += frame_size) {
        s.send_samples({s.pending_samples.data() + at, frame_size});
    }
    s.pending_samples.erase(s.pending_samples.begin(),
                            s.pending_samples.begin() + static_cast<std::ptrdiff_t>(at));
}

std::uint64_t FfmpegMp4Writer::bytes() const {
    // The write position counts bytes still in the output buffer, but not packets held in the
    // encoders or the muxer. A negative result is an error code and reads as 0.
    const std::int64_t at = avio_tell(streams_.file->pb);
    return at > 0 ? static_cast<std::uint64_t>(at) : 0;
}

// The order matters: the leftover samples go in before the null frames end the encoders, and the
// trailer, which indexes the packets, comes after the last of them.
void FfmpegMp4Writer::close() {
    Streams& s = streams_;
    if (!s.pending_samples.empty()) {
        s.send_samples(s.pending_samples);
        s.pending_samples.clear();
    }
    s.encode(s.video.get(), s.video_stream, nullptr);
    s.encode(s.sound.get(), s.sound_stream, nullptr);
    check(av_write_trailer(s.file), "cannot write");
    avio_flush(s.file->pb);
    // Writes are buffered, so a full disk may show only in this field after the flush. It is read
    // before avio_closep frees the context, and both results are checked after closing, so that a
    // throw leaves nothing for ~Streams to close again.
    const int error = s.file->pb->error;
    const int closed = avio_closep(&s.file->pb);
    check(error, "cannot write");
    check(closed, "cannot write");
}

}  // namespace

}  // namespace console

// C linkage keeps the name as dlsym looks it up, and default visibility exports it. The caller
// owns the writer returned; open_mp4_writer puts it in a unique_ptr.
extern "C" [[gnu::visibility("default")]] console::Mp4Writer* pellanorvixam_open_mp4_writer(
    const char* path, const console::Mp4Writer::Format& format) {
    return new console::FfmpegMp4Writer(path, format);
}
// The loader finds it by mp4_writer_opener_name and calls it as this type.
static_assert(std::is_same_v<decltype(pellanorvixam_open_mp4_writer), console::Mp4WriterOpener>);
