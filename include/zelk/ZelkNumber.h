#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <zelk/basis/export.h>
#include <zelk/util/ZelkSafeInt.h>

/// An exact number: a fraction of two 64-bit integers, or no value at all.
///
///     auto const steuer = ZelkNumber("1.234,50") * ZelkNumber("19%");
///     steuer.toString();                                     // "46911/200"
///     steuer.toString(2, false, ZelkNumber::KAUFMAENNISCH);  // "234,56"
///
/// A malformed text, a division by zero and an undefined operand are no errors: the result is
/// undefined. An operation that leaves the 64-bit range, if only on the way to its result, throws
/// `ZelkException` and changes nothing. Comparisons are exact and never throw.
///
/// An operand is a number or an integer. `x + 0.5` does not compile: write `x + ZelkNumber(0.5)`.
///
/// Any number of threads may read one number. `kuerzen(true)` counts as writing.
class ZELKBASIS_EXPORT ZelkNumber {
public:
    /// Any other value rounds as `KAUFMAENNISCH` does.
    enum RUNDUNG : std::int32_t {
        KAUFMAENNISCH = 0,  ///< to the nearest, halves away from zero
        AUFRUNDEN = 1,      ///< toward plus infinity
        ABRUNDEN = 2,       ///< toward minus infinity
        VON_NULL_WEG = 3,   ///< away from zero
        ABSCHNEIDEN = 4,    ///< toward zero
    };

    /// Undefined when the denominator is 0.
    ZelkNumber(ZelkSafeInt numerator, ZelkSafeInt denominator);

    /// Rounds commercially to four places. Undefined for NaN and for a value out of range.
    explicit ZelkNumber(double value);

    /// Reads a German number: "-1.234,5", "1 000", "3/4", "10,5%". Nothing behind a "%" is read,
    /// and a text without digits, such as the empty one, is 0. A character that does not belong
    /// where it stands makes the number undefined.
    explicit ZelkNumber(std::string_view text);

    /// A copy, and the target of an assignment, is reduced. The source is only read.
    ZelkNumber(ZelkNumber const& other);
    ZelkNumber& operator=(ZelkNumber const& other);

    /// 0/0, ready before any static object is initialised.
    static ZelkNumber const undefined;
    [[nodiscard]] static ZelkNumber const& getUndefined();

    ZelkNumber& operator+=(ZelkNumber const& other);
    ZelkNumber& operator-=(ZelkNumber const& other);
    ZelkNumber& operator*=(ZelkNumber const& other);
    ZelkNumber& operator/=(ZelkNumber const& other);

    [[nodiscard]] ZelkNumber operator+(ZelkNumber const& other) const;
    [[nodiscard]] ZelkNumber operator-(ZelkNumber const& other) const;
    [[nodiscard]] ZelkNumber operator*(ZelkNumber const& other) const;
    [[nodiscard]] ZelkNumber operator/(ZelkNumber const& other) const;

    /// Adding or subtracting an integer keeps the denominator: 0/100 plus 1 is 100/100.
    [[nodiscard]] ZelkNumber operator+(ZelkSafeInt integer) const;
    [[nodiscard]] ZelkNumber operator-(ZelkSafeInt integer) const;
    [[nodiscard]] ZelkNumber operator*(ZelkSafeInt integer) const;
    [[nodiscard]] ZelkNumber operator/(ZelkSafeInt integer) const;

    /// Neither is less than the other, and both are defined or both are not.
    [[nodiscard]] bool operator==(ZelkNumber const& other) const noexcept;
    /// Orders the fractions, defined or not. One with the denominator 0 is neither less nor greater
    /// than any other.
    [[nodiscard]] bool operator<(ZelkNumber const& other) const noexcept;
    [[nodiscard]] bool operator>(ZelkNumber const& other) const noexcept;

    [[nodiscard]] bool operator==(ZelkSafeInt integer) const noexcept;
    [[nodiscard]] bool operator<(ZelkSafeInt integer) const noexcept;
    [[nodiscard]] bool operator>(ZelkSafeInt integer) const noexcept;

    /// Drops the sign of this very number.
    ZelkNumber& abs();

    /// Reduces the fraction, unless it is marked as reduced and this is not forced. Zero keeps its
    /// denominator.
    void kuerzen(bool force) const;

    /// The greatest common divisor and the least common multiple of the magnitudes. Both are 0 when
    /// an argument is.
    [[nodiscard]] static ZelkSafeInt ggT(ZelkSafeInt a, ZelkSafeInt b);
    [[nodiscard]] static ZelkSafeInt kgV(ZelkSafeInt a, ZelkSafeInt b);

    /// The fraction, defined or not: "5/2", "-3", and "-" for the denominator 0.
    [[nodiscard]] std::string toString() const;

    /// The rounded value with a decimal comma, defined or not; "-" for the denominator 0. The sign
    /// is that of the unrounded value, so there is a "-0,00".
    /// @param places when negative, rounds to tens, hundreds and so on, and writes that many zeros.
    /// @param plusSign whether a number that is not negative gets a "+".
    /// @throws zelk::exception::ZelkException for -19 to -31 places, whose unit exceeds 64 bits;
    ///         fewer still give nothing but the zeros.
    [[nodiscard]] std::string toString(int places, bool plusSign, RUNDUNG rundung) const;

    mutable ZelkSafeInt zaehler;    ///< carries the sign
    mutable ZelkSafeInt nenner;     ///< never negative, and 0 only in an undefined number
    mutable bool gekuerzt = false;  ///< set in every number that an operation hands out
    bool definiert = false;         ///< whether the number has a value

private:
    struct NoValue {};

    constexpr explicit ZelkNumber(NoValue) noexcept : gekuerzt(true) {}

    ZelkNumber& assign(ZelkSafeInt numerator, ZelkSafeInt denominator, bool defined);
    ZELKBASIS_NO_EXPORT ZelkNumber& addOrSubtract(ZelkNumber const& other, auto operation);
};
