#include "pictures/jpeg_decoder.h"

#include <QtEndian>

// jpeglib.h needs FILE and size_t declared before it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include <csetjmp>
#include <jerror.h>
#include <jpeglib.h>

namespace pictures {

namespace {

// Four bytes per pixel in the order QImage::Format_RGB32 keeps in memory,
// the filler byte set to opaque by the decoder.
constexpr J_COLOR_SPACE kOutputSpace =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Buffers a whole progressive image needs, for a file of a few bytes;
// beyond that they grow with the file.
constexpr std::uint64_t kMemoryAlwaysAllowed = 32ull << 20;
constexpr std::uint64_t kMemoryPerByte = 64;
// Real progressive files have about ten scans; every scan passes over the
// whole picture again.
constexpr int kMaxScans = 100;

struct TErrors {
    jpeg_error_mgr base; // first, so that libjpeg's pointer is ours
    std::jmp_buf jump;
    bool outOfMemory = false;
};

[[noreturn]] void OnError(j_common_ptr info) {
    auto* errors = reinterpret_cast<TErrors*>(info->err);
    errors->outOfMemory = info->err->msg_code == JERR_OUT_OF_MEMORY;
    std::longjmp(errors->jump, 1);
}

void OnMessage(j_common_ptr info, int level) {
    // A warning is damage: the picture would show partly grey.
    if (level < 0)
        std::longjmp(reinterpret_cast<TErrors*>(info->err)->jump, 1);
}

void OnOutput(j_common_ptr) {}

void OnProgress(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
        std::longjmp(reinterpret_cast<TErrors*>(info->err)->jump, 1);
}

[[noreturn]] void JpegError() {
    throw PictureError("JPEG error");
}

[[noreturn]] void OutOfMemory() {
    throw PictureOutOfMemory();
}

// Reads the file in our own code rather than through libjpeg's stdio
// source, so that the FILE never crosses into another C library's hands.
// Running out of data is a warning, as with libjpeg's own sources, and so a
// failure here.
struct TFileSource {
    jpeg_source_mgr base; // first, so that libjpeg's pointer is ours
    std::FILE* file = nullptr;
    JOCTET buffer[16 * 1024];
};

void StartReading(j_decompress_ptr) {}
void StopReading(j_decompress_ptr) {}

boolean FillBuffer(j_decompress_ptr info) {
    auto* source = reinterpret_cast<TFileSource*>(info->src);
    std::size_t got = std::fread(source->buffer, 1, sizeof source->buffer, source->file);
    if (got == 0) {
        WARNMS(info, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        got = 2;
    }
    source->base.next_input_byte = source->buffer;
    source->base.bytes_in_buffer = got;
    return TRUE;
}

void SkipBytes(j_decompress_ptr info, long count) {
    if (count <= 0)
        return;
    auto bytes = static_cast<std::size_t>(count);
    while (bytes > info->src->bytes_in_buffer) {
        bytes -= info->src->bytes_in_buffer;
        FillBuffer(info);
    }
    info->src->next_input_byte += bytes;
    info->src->bytes_in_buffer -= bytes;
}

void ReadFrom(j_decompress_ptr info, TFileSource& source, std::FILE* file) {
    source.file = file;
    source.base.init_source = StartReading;
    source.base.fill_input_buffer = FillBuffer;
    source.base.skip_input_data = SkipBytes;
    source.base.resync_to_restart = jpeg_resync_to_restart;
    source.base.term_source = StopReading;
    source.base.bytes_in_buffer = 0;
    source.base.next_input_byte = nullptr;
    info->src = &source.base;
}

// What one decoding asks for and gets. Lives outside the frames a long jump
// leaves, so nothing with a destructor is ever jumped over.
struct TJob {
    const unsigned char* data = nullptr; // read from memory, or else from `file`
    std::FILE* file = nullptr;
    TFileSource fileSource;
    std::uint64_t dataSize = 0;
    QSize shown; // empty: everything
    bool headerOnly = false;
    TJpegHeader header;
    QImage image;
    std::vector<JSAMPLE> row;
    bool outOfMemory = false;
};

std::uint64_t Allowed(std::uint64_t always, std::uint64_t perByte, std::uint64_t bytes) {
    if (bytes > (std::numeric_limits<std::uint64_t>::max() - always) / perByte)
        return std::numeric_limits<std::uint64_t>::max();
    return always + perByte * bytes;
}

struct TFree {
    void operator()(unsigned char* memory) const { std::free(memory); }
};

// Makes `image` a picture of `width` x `height` over rows of `stride` bytes,
// starting `offset` bytes into the first, and returns the rows' memory for
// libjpeg to fill; null without memory. Qt counts a picture's bytes from its
// first pixel, so the memory reaches `offset` bytes past the last row. Calls
// nothing of libjpeg's, so no long jump passes the owner.
unsigned char* PictureOver(QImage& image, std::size_t stride, std::size_t offset, JDIMENSION width,
                           JDIMENSION height) {
    try {
        std::unique_ptr<unsigned char, TFree> memory(
            static_cast<unsigned char*>(std::malloc(stride * height + offset)));
        if (!memory)
            return nullptr;
        image = QImage(
            memory.get() + offset, static_cast<int>(width), static_cast<int>(height),
            static_cast<qsizetype>(stride), QImage::Format_RGB32,
            [](void* owned) { std::free(owned); }, memory.get());
        if (image.isNull())
            return nullptr;
        return memory.release();
    } catch (const std::bad_alloc&) {
        image = QImage();
        return nullptr;
    }
}

// The steps that libjpeg may leave by a long jump. Returns false when the
// job cannot be done although the data is sound (too large, no memory).
bool Steps(j_decompress_ptr info, TJob& job) {
    if (job.data)
        jpeg_mem_src(info, job.data, static_cast<unsigned long>(job.dataSize));
    else
        ReadFrom(info, job.fileSource, job.file);
    jpeg_read_header(info, TRUE);
    job.header.width = static_cast<int>(info->image_width);
    job.header.height = static_cast<int>(info->image_height);
    job.header.cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    if (job.headerOnly)
        return true;
    const std::uint64_t pixels = std::uint64_t{info->image_width} * info->image_height;
    if (pixels > Allowed(kPixelsAlwaysAllowed, kPixelsPerByte, job.dataSize))
        return false; // a header beyond its data: damage
    // A picture whose data is worth its pixels on its own gets the buffers
    // they need (a progressive one keeps all its coefficients); the pixels
    // allowed to every file, however small, are not extended to memory.
    if (pixels <= kPixelsPerByte * job.dataSize) {
        const std::uint64_t need =
            pixels * static_cast<std::uint64_t>(info->num_components) * sizeof(JCOEF) +
            kMemoryAlwaysAllowed;
        const auto limit = static_cast<std::uint64_t>(std::numeric_limits<long>::max());
        if (need > static_cast<std::uint64_t>(info->mem->max_memory_to_use))
            info->mem->max_memory_to_use = static_cast<long>(std::min(need, limit));
    }
    info->out_color_space = kOutputSpace;
    jpeg_start_decompress(info);

    const JDIMENSION width = info->output_width, height = info->output_height;
    auto keep = [](JDIMENSION whole, int shown) {
        return shown > 0 && static_cast<JDIMENSION>(shown) < whole ? static_cast<JDIMENSION>(shown)
                                                                   : whole;
    };
    const JDIMENSION keptWidth = keep(width, job.shown.width());
    const JDIMENSION keptHeight = keep(height, job.shown.height());
    const JDIMENSION left = (width - keptWidth) / 2, top = (height - keptHeight) / 2;
    // The crop widens to whole blocks; `left - cropLeft` is where ours starts in it.
    JDIMENSION cropLeft = left, cropWidth = keptWidth;
    if (keptWidth < width)
        jpeg_crop_scanline(info, &cropLeft, &cropWidth);

    // libjpeg writes its rows, widened to whole blocks, straight into the
    // picture's memory, which starts where the shown part does: a copy of
    // each row would cost as much as decoding it.
    const std::size_t stride = std::size_t{info->output_width} * 4;
    unsigned char* const rows =
        PictureOver(job.image, stride, std::size_t{left - cropLeft} * 4, keptWidth, keptHeight);
    if (rows == nullptr) {
        job.outOfMemory = true;
        return false;
    }
    if (top > 0)
        jpeg_skip_scanlines(info, top);
    for (JDIMENSION y = 0; y < keptHeight; ++y) {
        JSAMPROW row = rows + y * stride;
        jpeg_read_scanlines(info, &row, 1);
    }
    // The rest is decoded without being kept, so that damage below the shown
    // part fails as it did before. Skipping to the very end would stop
    // reading the data, so the last row is read.
    const JDIMENSION rest = height - info->output_scanline;
    if (rest > 1)
        jpeg_skip_scanlines(info, rest - 1);
    if (rest > 0) {
        job.row.resize(stride);
        JSAMPROW row = job.row.data();
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

// Holds no object with a destructor: libjpeg's errors come back here by a
// long jump. Returns false on damage.
bool Guarded(j_decompress_ptr info, TErrors& errors, TJob& job, bool& done) {
    if (setjmp(errors.jump))
        return false;
    done = Steps(info, job);
    return true;
}

class TDecoder {
public:
    explicit TDecoder(std::uint64_t dataSize) {
        info_.err = jpeg_std_error(&errors_.base);
        errors_.base.error_exit = OnError;
        errors_.base.emit_message = OnMessage;
        errors_.base.output_message = OnOutput;
        progress_.progress_monitor = OnProgress;
        job_.dataSize = dataSize;
        if (setjmp(errors_.jump)) {
            failedToStart_ = true;
            return;
        }
        jpeg_create_decompress(&info_);
        created_ = true;
        info_.progress = &progress_;
        // Buffers beyond this would need a backing store, which fails.
        info_.mem->max_memory_to_use = static_cast<long>(
            std::min<std::uint64_t>(Allowed(kMemoryAlwaysAllowed, kMemoryPerByte, dataSize),
                                    std::numeric_limits<long>::max()));
    }
    ~TDecoder() {
        if (created_)
            jpeg_destroy_decompress(&info_);
    }
    TDecoder(const TDecoder&) = delete;
    TDecoder& operator=(const TDecoder&) = delete;

    TJob& Job() { return job_; }

    // Runs the job; throws PictureError unless it succeeded.
    void Run() {
        if (failedToStart_)
            OutOfMemory();
        bool done = false;
        if (!Guarded(&info_, errors_, job_, done)) {
            if (errors_.outOfMemory)
                OutOfMemory();
            JpegError();
        }
        if (job_.outOfMemory)
            OutOfMemory();
        if (!done)
            JpegError();
    }

private:
    jpeg_decompress_struct info_{};
    TErrors errors_{};
    jpeg_progress_mgr progress_{};
    TJob job_;
    bool created_ = false;
    bool failedToStart_ = false;
};

} // namespace

QImage DecodeJpeg(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size == 0)
        JpegError();
    // libjpeg takes the length as unsigned long, 32 bits wide on Windows.
    if constexpr (sizeof(std::size_t) > sizeof(unsigned long))
        if (size > std::numeric_limits<unsigned long>::max())
            JpegError();
    TDecoder decoder(size);
    decoder.Job().data = data;
    decoder.Run();
    return std::move(decoder.Job().image);
}

QImage DecodeJpegFile(std::FILE* file, std::uint64_t size, QSize shown) {
    TDecoder decoder(size);
    decoder.Job().file = file;
    decoder.Job().shown = shown;
    decoder.Run();
    return std::move(decoder.Job().image);
}

bool ReadJpegHeader(std::FILE* file, TJpegHeader& header) {
    TDecoder decoder(0);
    decoder.Job().file = file;
    decoder.Job().headerOnly = true;
    try {
        decoder.Run();
    } catch (const PictureError&) {
        return false;
    }
    header = decoder.Job().header;
    return header.width > 0 && header.height > 0;
}

} // namespace pictures
