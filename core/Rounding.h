#pragma once
// Rounding and safe number conversions shared by every formula.
// Rounding is half to even; NaN, infinities and values outside the target range convert to 0.
#include <cstdint>

namespace core::Rounding {

// Nearest integral value, halves to the even neighbour, in the precision of the argument.
double RoundHalfEven(double x);
float RoundHalfEven(float x);

// Rounded half to even, then converted; 0 when not finite or outside the target range.
int32_t ToInt32(double x);
int32_t ToInt32(float x);
int64_t ToInt64(double x);
int64_t ToInt64(float x);

// Rounded with halves away from zero (the shop's discount percentages), then converted; 0 when
// not finite or outside the target range.
int32_t ToInt32AwayFromZero(float x);

// Truncated towards zero, then converted; 0 when not finite or outside the target range.
int32_t TruncToInt32(double x);
int32_t TruncToInt32(float x);
int64_t TruncToInt64(double x);
int64_t TruncToInt64(float x);

// Division that data can make zero: 0 when the divisor is 0 (and for the one overflowing quotient,
// INT_MIN / -1). Floating forms also give 0 when the quotient is not finite.
int32_t DivOrZero(int32_t a, int32_t b);
int64_t DivOrZero(int64_t a, int64_t b);
int32_t ModOrZero(int32_t a, int32_t b);
int64_t ModOrZero(int64_t a, int64_t b);
double DivOrZero(double a, double b);
float DivOrZero(float a, float b);

}  // namespace core::Rounding
