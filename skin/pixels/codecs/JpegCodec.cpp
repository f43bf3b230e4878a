// JPEG through libjpeg-turbo into a 32-bit bitmap with alpha 255.
//
// libjpeg reports failures through error_exit, which here longjmps back to the decoding
// frame; C++ objects live in the caller's frame only. The header's size is not trusted: a
// few hundred bytes can claim 8192 x 8192 pixels, so the pixels grow with the rows that are
// actually decoded instead of being allocated from the header.
//
// Nor does libjpeg refuse a picture whose data ends early: past the end it makes up an end
// marker and zeros, and in arithmetic coding it says nothing at all. So the data comes through
// our own source, which counts the end markers it had to make up, and after every row the
// reader asks whether the data ran out: a made-up end, a warning of a marker where pixel data
// should be, or (decoding row by row) the entropy decoder stopped at the end marker with rows
// still to come. Such a picture is refused instead of being filled out to its claimed size.
#include <cstdio> // jpeglib.h needs FILE
#include <csetjmp>

#include <jerror.h>
#include <jpeglib.h>

#include <vector>

#include "skin/pixels/codecs/PictureFailure.h"

namespace skin {
namespace {

// Beyond it libjpeg fails ("backing store not supported") instead of allocating.
constexpr long kMaxJpegWorkingMemory = long(kJpegMemoryLimit.Value);

struct JpegErrorManager {
    jpeg_error_mgr standard;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    int dataWarnings = 0; // warnings that pixel data is missing
};

void OnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings are ignored, except those that say the pixel data ran out; those are counted and
// checked after every row.
void OnJpegMessage(j_common_ptr info, int level) {
    if (level < 0 && (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER)) {
        auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
        ++errors->dataWarnings;
        ++info->err->num_warnings;
    }
}

// The bytes of one picture as libjpeg's source; asked for more than there is, it gives an end
// marker, as libjpeg's own memory source does, and counts it.
struct CountingSource {
    jpeg_source_mgr manager;
    std::span<const std::uint8_t> bytes;
    int madeUpEnds = 0;
};

constexpr JOCTET kMadeUpEnd[2] = {0xFF, JPEG_EOI};

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr info) {
    auto* source = reinterpret_cast<CountingSource*>(info->src);
    ++source->madeUpEnds;
    source->manager.next_input_byte = kMadeUpEnd;
    source->manager.bytes_in_buffer = sizeof kMadeUpEnd;
    return TRUE;
}

void SkipInput(j_decompress_ptr info, long count) {
    jpeg_source_mgr& manager = *info->src;
    if (count <= 0)
        return;
    if (std::size_t(count) > manager.bytes_in_buffer) {
        FillInput(info); // skipping past the end: what follows is the made-up end
        return;
    }
    manager.next_input_byte += count;
    manager.bytes_in_buffer -= std::size_t(count);
}

void UseCountingSource(jpeg_decompress_struct& info, CountingSource& source, std::span<const std::uint8_t> bytes) {
    source.bytes = bytes;
    source.manager.next_input_byte = bytes.data();
    source.manager.bytes_in_buffer = bytes.size();
    source.manager.init_source = InitSource;
    source.manager.fill_input_buffer = FillInput;
    source.manager.skip_input_data = SkipInput;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = TermSource;
    info.src = &source.manager;
}

struct JpegReadContext {
    std::span<const std::uint8_t> bytes;
    std::uint64_t allowance = 0;
    CountingSource source{};
    std::vector<Pixel> pixels; // the rows decoded so far
    Bitmap32 bitmap;
    bool sizeRefused = false;
    bool dataEnded = false;
    long long width = 0, height = 0;
};

bool IsRestartMarker(int marker) { return marker >= JPEG_RST0 && marker <= JPEG_RST0 + 7; }

// Whether the picture's data has run out with rows still to come. A row-by-row decoder reads
// at most about two rows of blocks ahead of the rows it gives; an arithmetic decoder that stops
// at the end marker sooner is fed zeros for the rest (a coder may leave out trailing zero
// bytes, but only a picture whose last rows of blocks are all flat ends that early).
bool DataEnded(const jpeg_decompress_struct& info, const JpegErrorManager& errors, const CountingSource& source,
               bool rowByRow) {
    if (source.madeUpEnds > 0 || errors.dataWarnings > 0)
        return true;
    if (!rowByRow || info.unread_marker == 0 || IsRestartMarker(info.unread_marker))
        return false;
    const long long blockRows = 3LL * info.max_v_samp_factor * DCTSIZE;
    return (long long)info.output_height - (long long)info.output_scanline > blockRows;
}

// Writes CMYK (Adobe's inverted form) as RGB into the bitmap row in place.
void CmykRowToPixels(std::span<Pixel> row) {
    for (Pixel& pixel : row) {
        const std::uint8_t* cmyk = reinterpret_cast<const std::uint8_t*>(&pixel);
        const unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        const unsigned red = c * k / 255, green = m * k / 255, blue = y * k / 255;
        pixel = 0xFF000000u | red << 16 | green << 8 | blue;
    }
}

bool DecodeJpeg(jpeg_decompress_struct& info, JpegErrorManager& errors, JpegReadContext& context) {
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxJpegWorkingMemory;
    UseCountingSource(info, context.source, context.bytes);
    jpeg_read_header(&info, TRUE);
    context.width = info.image_width;
    context.height = info.image_height;
    if (!PictureSizeAllowed(context.width, context.height, context.allowance) || context.width == 0 ||
        context.height == 0) {
        context.sizeRefused = true;
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    // One scan is decoded as the rows are asked for; several are read in full first.
    const bool rowByRow = !jpeg_has_multiple_scans(&info);
    jpeg_start_decompress(&info);
    if (info.output_width != info.image_width || info.output_height != info.image_height || info.output_components != 4)
        ERREXIT(&info, JERR_BAD_LENGTH);
    const std::size_t width = info.output_width;
    while (info.output_scanline < info.output_height) {
        if (DataEnded(info, errors, context.source, rowByRow)) {
            context.dataEnded = true;
            return false;
        }
        const std::size_t y = info.output_scanline;
        context.pixels.resize((y + 1) * width); // grows by doubling, not from the header
        JSAMPROW row = reinterpret_cast<JSAMPROW>(context.pixels.data() + y * width);
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            ERREXIT(&info, JERR_INPUT_EOF);
        if (cmyk)
            CmykRowToPixels({context.pixels.data() + y * width, width});
    }
    if (DataEnded(info, errors, context.source, false)) {
        context.dataEnded = true;
        return false;
    }
    jpeg_finish_decompress(&info);
    context.bitmap = Bitmap32::FromPixels(int(info.output_width), int(info.output_height), std::move(context.pixels));
    return true;
}

} // namespace

Bitmap32 ReadJpeg(std::span<const std::uint8_t> bytes, std::string_view name, std::uint64_t allowance) {
    if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF)
        FailPicture(name, "not a JPEG file");
    JpegReadContext context;
    context.bytes = bytes;
    context.allowance = allowance;
    jpeg_decompress_struct info{};
    JpegErrorManager errors{};
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = OnJpegError;
    errors.standard.emit_message = OnJpegMessage;
    const bool decoded = DecodeJpeg(info, errors, context);
    jpeg_destroy_decompress(&info);
    if (context.sizeRefused)
        CheckPictureSize(name, context.width, context.height, allowance);
    if (context.dataEnded)
        FailPicture(name, "the picture's data ends before its last row (truncated)");
    if (!decoded && (errors.standard.msg_code == JERR_NO_BACKING_STORE || errors.standard.msg_code == JERR_OUT_OF_MEMORY))
        FailPicture(name, "decoding it needs more than " + LimitText(kJpegMemoryLimit));
    if (!decoded)
        FailPicture(name, errors.message[0] ? errors.message : "the JPEG data is damaged");
    return std::move(context.bitmap);
}

} // namespace skin
