#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>

#include <zelk/util/export.h>

/// A signed 64-bit integer that never wraps. An operation whose result does not fit, or whose
/// divisor is zero, throws `ZelkException` with `ZELK_ALLGEMEINER_FEHLER` and changes nothing.
class ZELKUTIL_EXPORT ZelkSafeInt {
public:
    constexpr ZelkSafeInt(std::int64_t value = 0) noexcept : value_(value) {}
    /// It would silently lose its decimals.
    ZelkSafeInt(std::floating_point auto value) = delete;

    [[nodiscard]] constexpr std::int64_t value() const noexcept { return value_; }

    // NOLINTNEXTLINE(modernize-use-nullptr): takes the generated comparison with 0 for a pointer
    friend constexpr auto operator<=>(ZelkSafeInt, ZelkSafeInt) = default;

    friend constexpr ZelkSafeInt operator+(ZelkSafeInt a, ZelkSafeInt b) {
        if (__builtin_add_overflow(a.value_, b.value_, &a.value_)) throwOverflow();
        return a;
    }
    friend constexpr ZelkSafeInt operator-(ZelkSafeInt a, ZelkSafeInt b) {
        if (__builtin_sub_overflow(a.value_, b.value_, &a.value_)) throwOverflow();
        return a;
    }
    friend constexpr ZelkSafeInt operator*(ZelkSafeInt a, ZelkSafeInt b) {
        if (__builtin_mul_overflow(a.value_, b.value_, &a.value_)) throwOverflow();
        return a;
    }
    /// Truncates toward zero.
    friend constexpr ZelkSafeInt operator/(ZelkSafeInt a, ZelkSafeInt b) {
        if (b.value_ == 0) throwZeroDivisor();
        return b.value_ == -1 ? -a : ZelkSafeInt(a.value_ / b.value_);
    }
    friend constexpr ZelkSafeInt operator%(ZelkSafeInt a, ZelkSafeInt b) {
        if (b.value_ == 0) throwZeroDivisor();
        return b.value_ == -1 ? 0 : a.value_ % b.value_;
    }
    friend constexpr ZelkSafeInt operator&(ZelkSafeInt a, ZelkSafeInt b) noexcept {
        return a.value_ & b.value_;
    }
    constexpr ZelkSafeInt operator-() const { return 0 - *this; }

    constexpr ZelkSafeInt& operator+=(ZelkSafeInt other) { return *this = *this + other; }
    constexpr ZelkSafeInt& operator-=(ZelkSafeInt other) { return *this = *this - other; }
    constexpr ZelkSafeInt& operator*=(ZelkSafeInt other) { return *this = *this * other; }
    constexpr ZelkSafeInt& operator/=(ZelkSafeInt other) { return *this = *this / other; }
    constexpr ZelkSafeInt& operator++() { return *this += 1; }

    constexpr ZelkSafeInt& operator<<=(unsigned bits) {
        if (value_ == 0) return *this;
        if (bits > kValueBits || ((value_ << bits) >> bits) != value_) throwOverflow();
        value_ <<= bits;
        return *this;
    }
    /// Keeps the sign.
    constexpr ZelkSafeInt& operator>>=(unsigned bits) noexcept {
        value_ >>= bits < kValueBits ? bits : kValueBits;
        return *this;
    }

private:
    static constexpr unsigned kValueBits = 63;

    [[noreturn]] static void throwOverflow();
    [[noreturn]] static void throwZeroDivisor();

    std::int64_t value_;
};

/// Writes the decimal digits, whatever the stream's locale.
ZELKUTIL_EXPORT std::ostream& operator<<(std::ostream& stream, ZelkSafeInt number);
