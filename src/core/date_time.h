#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/record.h"

namespace tavro {

/// A date in the years 1 to 9999 and a time of day, in no particular zone. By default the zero date: the first
/// midnight of year 1.
struct DateTime {
    /// Reads "yyyy-MM-dd", "yyyy/MM/dd" or "MM/dd/yyyy", then perhaps a space or a "T" and "HH:mm" or "HH:mm:ss".
    /// None for anything else, and for a day or time that does not exist.
    static std::optional<DateTime> Parse(std::string_view text);
    /// From the seconds since 1970 began. Raises an OutOfRangeError beyond the years above.
    static DateTime FromTimestamp(int64_t seconds);

    bool IsValid() const;
    int64_t Timestamp() const;
    /// "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;

    auto operator<=>(const DateTime&) const = default;

    int32_t Year = 1;
    int32_t Month = 1;
    int32_t Day = 1;
    int32_t Hour = 0;
    int32_t Minute = 0;
    int32_t Second = 0;
};
TAVRO_RECORD(DateTime, Year, Month, Day, Hour, Minute, Second);

}  // namespace tavro
