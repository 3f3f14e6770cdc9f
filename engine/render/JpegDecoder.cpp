#include "engine/render/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>

// jpeglib.h expects FILE and size_t to be declared before it.
#include <jpeglib.h>

namespace engine {

namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onError(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Our own refusals carry their own message.
[[noreturn]] void refuse(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings about damaged but readable data are not worth a log line each.
void onMessage(j_common_ptr, int) {}

}  // namespace

bool JpegDecoder::decode(const uint8_t* data, size_t size, int maxSide, int& width, int& height,
                         std::vector<uint8_t>& rgba, std::string& error) {
  // Nothing with a destructor lives in this frame between setjmp and a possible longjmp: the decoder's
  // errors jump back here from inside the library.
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = onError;
  errors.base.emit_message = onMessage;
  errors.message[0] = '\0';
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    error = errors.message;
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (info.image_width < 1 || info.image_height < 1 || info.image_width > JDIMENSION(maxSide) ||
      info.image_height > JDIMENSION(maxSide)) {
    std::snprintf(errors.message, JMSG_LENGTH_MAX, "%ux%u, more than %d pixels on a side", info.image_width,
                  info.image_height, maxSide);
    refuse(reinterpret_cast<j_common_ptr>(&info));
  }
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  rgba.resize(size_t(width) * size_t(height) * 4);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &rgba[size_t(info.output_scanline) * size_t(width) * 4];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace engine
