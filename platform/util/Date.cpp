#include <ctime>

#include <fmt/core.h>

#include <zelk/util/Date.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/ZelkException.h>

namespace {

namespace chrono = std::chrono;

chrono::year_month_day toDate(int year, int month, int day) {
    // The calendar types cut numbers that are far out of range down to ones that pass.
    if (year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31) {
        if (auto const date = chrono::year(year) / month / day; date.ok()) return date;
    }
    throw zelk::exception::ZelkException(
        ZELK_FORMAT_UNGUELTIG, fmt::format("Ungültiges Datum: {}.{}.{}"_latin9, day, month, year));
}

chrono::year_month_day today() {
    std::time_t const now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return toDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace

ZelkDate::ZelkDate() : date_(today()) {}

ZelkDate::ZelkDate(int year, int month, int day) : date_(toDate(year, month, day)) {}

int ZelkDate::getYear() const {
    return static_cast<int>(date_.year());
}

int ZelkDate::getMonth() const {
    return static_cast<int>(static_cast<unsigned>(date_.month()));
}

int ZelkDate::getDay() const {
    return static_cast<int>(static_cast<unsigned>(date_.day()));
}

int ZelkDate::getDayOfTheYear() const {
    chrono::sys_days const newYear = date_.year() / chrono::January / 1;
    return static_cast<int>((chrono::sys_days(date_) - newYear).count()) + 1;
}
