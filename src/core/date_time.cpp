/*
 * Converts dates to and from text and seconds, relying on the calendar of std::chrono. Parsing
 * cuts the text into a day and an optional time, gathers plain numbers from both, and leaves it to
 * IsValid at the end to refuse dates that do not exist. The conversions to and from seconds count
 * the fields as UTC, without leap seconds.
 */
#include "core/date_time.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/error.h"

namespace tavro {
namespace {

namespace chrono = std::chrono;

constexpr DateTime LastMoment{9999, 12, 31, 23, 59, 59};
constexpr size_t YearDigits = 4;

bool IsWithin(int32_t value, int32_t min, int32_t max) { return value >= min && value <= max; }

// The result may be a day that does not exist, such as 30 February, which ok() reports.
chrono::year_month_day CalendarDay(const DateTime& date) { return chrono::year(date.Year) / date.Month / date.Day; }

/// The numbers between separators; nothing when a piece is anything but a few digits.
std::vector<int32_t> SplitNumbers(std::string_view text, char separator) {
    std::vector<int32_t> numbers;
    for (const std::string& piece : Split(text, separator)) {
        const bool isNumber = std::ranges::all_of(piece, [](char letter) { return letter >= '0' && letter <= '9'; });
        // Four digits at most keep a number at 9999 or below, well within int32_t. The empty list
        // fails the callers' checks on the number of pieces.
        if (!isNumber || piece.empty() || piece.size() > YearDigits) return {};
        numbers.push_back(*ParseInt(piece));
    }
    return numbers;
}

std::optional<DateTime> ParseDay(std::string_view text) {
    const char separator = text.find('/') != text.npos ? '/' : '-';
    const std::vector<int32_t> numbers = SplitNumbers(text, separator);
    if (numbers.size() != 3) return std::nullopt;

    // A first separator at index 4 means the year leads: "2024-03-05" gives 2024, 3, 5.
    if (text.find(separator) == YearDigits) return DateTime{numbers[0], numbers[1], numbers[2]};
    // In "03/05/2024" the last slash is at index 5 of 10 characters, leaving 10 - 5 - 1 = 4 for
    // the year, so the numbers are reordered to 2024, 3, 5. Dashes are not accepted in this order.
    const bool endsWithYear = separator == '/' && text.size() - text.rfind(separator) - 1 == YearDigits;
    return endsWithYear ? std::optional(DateTime{numbers[2], numbers[0], numbers[1]}) : std::nullopt;
}

}  // namespace

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    text = Trim(text);
    const size_t endOfDay = text.find_first_of(" T");
    std::optional<DateTime> date = ParseDay(text.substr(0, endOfDay));
    if (date && endOfDay != text.npos) {
        const std::vector<int32_t> time = SplitNumbers(Trim(text.substr(endOfDay + 1)), ':');
        // A "T" with nothing after it yields no numbers and is refused here too.
        if (time.size() != 2 && time.size() != 3) return std::nullopt;
        date->Hour = time[0];
        date->Minute = time[1];
        date->Second = time.size() == 3 ? time[2] : 0;
    }
    return date && date->IsValid() ? date : std::nullopt;
}

DateTime DateTime::FromTimestamp(int64_t seconds) {
    // A default DateTime is the earliest moment allowed, so both bounds match the years that
    // IsValid accepts.
    if (seconds < DateTime().Timestamp() || seconds > LastMoment.Timestamp()) {
        throw OutOfRangeError("the timestamp {0} is no date", seconds);
    }
    const chrono::sys_seconds moment{chrono::seconds(seconds)};
    // Rounds down rather than towards zero, which keeps the time of day positive before 1970: -1
    // second falls on 31 December 1969 with 86399 seconds left, or 23:59:59.
    const chrono::sys_days midnight = chrono::floor<chrono::days>(moment);
    const chrono::year_month_day day(midnight);
    const chrono::hh_mm_ss time(moment - midnight);
    return {
        .Year = static_cast<int32_t>(day.year()),
        .Month = static_cast<int32_t>(static_cast<unsigned>(day.month())),
        .Day = static_cast<int32_t>(static_cast<unsigned>(day.day())),
        .Hour = static_cast<int32_t>(time.hours().count()),
        .Minute = static_cast<int32_t>(time.minutes().count()),
        .Second = static_cast<int32_t>(time.seconds().count()),
    };
}

bool DateTime::IsValid() const {
    // The ranges come before CalendarDay because chrono leaves the stored value of a month or day
    // above 255 unspecified.
    const bool isDay = IsWithin(Year, 1, LastMoment.Year) && IsWithin(Month, 1, 12) && IsWithin(Day, 1, 31);
    return isDay && CalendarDay(*this).ok() && IsWithin(Hour, 0, 23) && IsWithin(Minute, 0, 59) &&
           IsWithin(Second, 0, 59);
}

int64_t DateTime::Timestamp() const {
    const chrono::seconds time = chrono::hours(Hour) + chrono::minutes(Minute) + chrono::seconds(Second);
    // One minute past midnight on 2 January 1970 gives 86400 + 60 = 86460.
    return (chrono::sys_days(CalendarDay(*this)) + time).time_since_epoch().count();
}

std::string DateTime::ToString() const {
    return Format("{0:02}/{1:02}/{2:04} {3:02}:{4:02}:{5:02}", Month, Day, Year, Hour, Minute, Second);
}

}  // namespace tavro
