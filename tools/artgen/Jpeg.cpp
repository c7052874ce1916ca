/*
 * Compresses an RGBA picture to JPEG bytes in memory with libjpeg. The library's fatal-error
 * callback must not return, so it jumps back into the encoder, which releases its state and throws
 * a std::runtime_error.
 */
#include "tools/artgen/Jpeg.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace artgen {

namespace {

struct ErrorManager {
  // Must stay the first member: OnError gets a pointer to this base and casts it to the whole
  // ErrorManager to reach jump.
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }

}  // namespace

std::string EncodeJpeg(const Pixels& image, int quality) {
  jpeg_compress_struct info;
  ErrorManager err;
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Created before setjmp, so a jump back skips no destructor and the throw still releases it.
  std::vector<unsigned char> row(std::size_t(image.width) * 3);
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    throw std::runtime_error("the JPEG cannot be encoded");
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(image.width);
  info.image_height = JDIMENSION(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  info.optimize_coding = TRUE;
  info.dct_method = JDCT_ISLOW;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    const std::uint8_t* src = image.At(0, int(info.next_scanline));
    for (int x = 0; x < image.width; ++x) {
      row[std::size_t(x) * 3] = src[x * 4];
      row[std::size_t(x) * 3 + 1] = src[x * 4 + 1];
      row[std::size_t(x) * 3 + 2] = src[x * 4 + 2];
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // Finishing the compression has settled buffer and size. The library allocated the buffer, but
  // freeing it falls to the caller, so the bytes are copied out first.
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

}  // namespace artgen
