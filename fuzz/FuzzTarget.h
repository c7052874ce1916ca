#pragma once
// What every fuzz target defines: libFuzzer's entry point. Under the fuzz preset libFuzzer calls
// it; in the other presets FuzzMain.cpp runs it over files (the seed corpus and the reproducers).
// A target aborts on a broken promise (a round trip that changes a value, a refused input that
// changed state), so both drivers report it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// Stops the run on a broken promise, naming it.
[[noreturn]] inline void Broken(const char* what) {
  std::fprintf(stderr, "fuzz target: %s\n", what);
  std::abort();
}

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace fuzz
