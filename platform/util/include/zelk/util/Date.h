#pragma once

#include <chrono>
#include <compare>

#include <zelk/util/export.h>

/// A day of the Gregorian calendar.
class ZELKUTIL_EXPORT ZelkDate {
public:
    /// Today, in the local time zone.
    ZelkDate();
    /// @throws zelk::exception::ZelkException when the calendar has no such day.
    ZelkDate(int year, int month, int day);

    [[nodiscard]] int getYear() const;
    [[nodiscard]] int getMonth() const;
    [[nodiscard]] int getDay() const;
    /// @return 1 to 366.
    [[nodiscard]] int getDayOfTheYear() const;

    friend auto operator<=>(ZelkDate const&, ZelkDate const&) = default;

private:
    std::chrono::year_month_day date_;
};

using SimpleDate = ZelkDate;
